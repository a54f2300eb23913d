#pragma once

#include <string>

namespace engine {

// Opens an address in the system's web browser.
class Browser {
  public:
    virtual ~Browser() = default;

    // Only http and https addresses are opened; anything else is refused with a log line.
    virtual void Open(const std::string& url) = 0;
};

// True for an http or https address with a host and no blanks or control characters.
bool IsWebAddress(const std::string& url);

}  // namespace engine
