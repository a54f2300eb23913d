#pragma once

#include <string>

namespace engine {

// Opens an address in the system's web browser.
class Browser {
  public:
    virtual ~Browser() = default;

    // Only http and https addresses are opened; anything else is refused with a log line.
    // The check lives here, so no back end can forget it.
    void Open(const std::string& url);

  protected:
    // Called with checked addresses only.
    virtual void OpenAddress(const std::string& url) = 0;
};

// True for an http or https address with a host and no blanks or control characters.
bool IsWebAddress(const std::string& url);

}  // namespace engine
