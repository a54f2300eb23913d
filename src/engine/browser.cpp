#include "engine/browser.h"

#include "engine/log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    std::size_t hostAt = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostAt = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostAt = 7;
    } else {
        return false;
    }
    // A browser handed blanks or control bytes may read them as a second argument.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    const bool hasHost =
        hostAt < url.size() && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
    return clean && hasHost;
}

void Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Line("refused to open \"" + Log::Printable(url) + "\": not an http or https address");
        return;
    }
    OpenAddress(url);
}

}  // namespace engine
