#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What came of asking for a page: handed to a browser, refused by the address check, or
// checked but no browser took it. Either failure has been logged with its reason.
enum class BrowserOutcome { Opened, Refused, Failed };

// Opens an address in the system's web browser.
class Browser {
  public:
    virtual ~Browser() = default;

    // Opens an http or https address, or a file inside the asset folder (an absolute path or
    // a file: URL); anything else is refused with a log line. The check lives here, so no back
    // end can forget it.
    BrowserOutcome Open(const std::string& url);

  protected:
    // Called with checked addresses only: a web address, or the file: URL of a checked file.
    // False (with a log line saying why) when no browser took it.
    virtual bool OpenAddress(const std::string& url) = 0;
};

// True for an http or https address with a host and no blanks or control characters.
bool IsWebAddress(const std::string& url);

// What may be handed to a browser for `url`: the web address itself, or for a local file
// the file: URL of its real path. `refusal` says why not when `address` is empty.
struct CheckedAddress {
    std::string address;
    std::string refusal;
};

// Local files are taken only when, with every symlink and ".." resolved, they are regular
// files strictly inside `folder` (itself resolved the same way).
CheckedAddress CheckAddress(const std::string& url, const std::filesystem::path& folder);

// "file://" and the absolute path, every byte outside A-Z a-z 0-9 - . _ ~ / percent-encoded.
std::string FileUrlOf(const std::filesystem::path& absolute);

}  // namespace engine
