#pragma once

#include <string>

#include "engine/browser.h"

namespace engine {

// Hands web addresses to the desktop's browser.
class SdlBrowser : public Browser {
  protected:
    void OpenAddress(const std::string& url) override;
};

}  // namespace engine
