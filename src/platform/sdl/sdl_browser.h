#pragma once

#include <string>

#include "engine/browser.h"

namespace engine {

// Hands web addresses to the desktop's browser.
class SdlBrowser : public Browser {
  protected:
    bool OpenAddress(const std::string& url) override;
};

}  // namespace engine
