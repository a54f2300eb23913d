#pragma once

#include <string>
#include <vector>

#include "engine/browser.h"

namespace engine {

// A browser that opens nothing: logs and keeps each address it accepted.
class RecordingBrowser : public Browser {
  public:
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    bool OpenAddress(const std::string& url) override;

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
