/*
 * Decides whether an address may be opened and hands on only those that pass. A web address goes
 * through unchanged; a file URL is decoded and, like a plain path, resolved on disk, where it must
 * be a regular file below the asset folder. A new file URL is then built from the resolved path. A
 * refusal travels back as an empty address with a reason, which Open logs before it returns
 * Refused.
 */
#include "engine/browser.h"

#include "engine/log.h"
#include "engine/resources.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// RFC 3986: a letter, then letters, digits, '+', '-' or '.', up to the first ':'.
bool HasScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    // A colon found past index 0 means url[0] exists.
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie within the text, so "%4" at the end is refused; "%2F" gives 2 * 16
        // + 15 = 47, a slash.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

struct LocalPath {
    fs::path path;
    std::string refusal;
};

// The path in "file:///p" or "file://localhost/p", decoded.
LocalPath PathOfFileUrl(std::string_view url) {
    // The caller has matched "file:", so position 5 is within range even when nothing follows.
    if (url.substr(5, 2) != "//")
        return {{}, "a file address without \"//\""};
    const std::string_view rest = url.substr(7);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    // The length check keeps out longer hosts that merely begin with "localhost".
    const bool thisMachine =
        host.empty() || (host.size() == 9 && StartsWithNoCase(host, "localhost"));
    if (slash == std::string_view::npos)
        return {{}, "a file address without a path"};
    if (!thisMachine)
        return {{}, "a file address on another host"};
    const std::string_view encoded = rest.substr(slash);
    // Tested before decoding, so a file name may still hold these characters as %3F and %23.
    if (encoded.find_first_of("?#") != std::string_view::npos)
        return {{}, "a file address with a query or a fragment"};
    std::optional<std::string> decoded = PercentDecoded(encoded);
    if (!decoded)
        return {{}, "a file address with a broken %-escape"};
    return {fs::path(*decoded), ""};
}

LocalPath LocalPathOf(const std::string& url) {
    LocalPath local;
    if (StartsWithNoCase(url, "file:")) {
        local = PathOfFileUrl(url);
    } else if (HasScheme(url)) {
        return {{}, "not an http, https or file address"};
    } else {
        // A plain path is taken literally; %-escapes in it are not decoded.
        local.path = url;
    }
    if (!local.refusal.empty())
        return local;
    // Runs on the decoded path, so an escape such as %0A is caught too.
    const std::string text = local.path.string();
    if (text.empty() || std::any_of(text.begin(), text.end(), IsControl))
        return {{}, "an empty path or one with control characters"};
    if (!local.path.is_absolute())
        return {{}, "a relative path"};
    return local;
}

bool StrictlyInside(const fs::path& inner, const fs::path& folder) {
    // Compares whole path components, so /a/assets2 is not inside /a/assets, and the folder itself
    // does not count either. Both paths must be resolved already.
    const auto [f, i] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
    return f == folder.end() && i != inner.end();
}

// The slash is included so that an escaped path keeps its separators.
bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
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
        // Unlike IsControl this also counts the space, which a file path may contain.
        return u <= 0x20 || u == 0x7F;
    });
    const bool hasHost =
        hostAt < url.size() && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
    return clean && hasHost;
}

std::string FileUrlOf(const fs::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolute.generic_string()) {
        const auto u = static_cast<unsigned char>(c);
        if (Unreserved(u)) {
            url += c;
        } else {
            url += '%';
            // High half first: a space, 0x20, becomes %20. Multi-byte characters are escaped byte
            // by byte.
            url += kHex[u >> 4];
            url += kHex[u & 0xF];
        }
    }
    return url;
}

CheckedAddress CheckAddress(const std::string& url, const fs::path& folder) {
    if (IsWebAddress(url))
        return {url, ""};
    // Web prefixes that failed above get their own reason here; LocalPathOf would call them not an
    // http address.
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"))
        return {"", "a web address without a host, or with blanks or control characters"};
    const LocalPath local = LocalPathOf(url);
    if (!local.refusal.empty())
        return {"", local.refusal};
    // Resolved, symlinks and ".." included, before comparing: a link or an escape that leads
    // out of the folder is judged by where it leads.
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return {"", "the asset folder \"" + folder.string() + "\" cannot be resolved"};
    // canonical fails on a missing path, so existence needs no test of its own.
    const fs::path real = fs::canonical(local.path, error);
    if (error)
        return {"", "no such file"};
    if (!StrictlyInside(real, root))
        return {"", "outside the game's asset folder"};
    if (!fs::is_regular_file(real, error))
        return {"", "not a regular file"};
    // Built from the resolved path, not from `url`, so the address names the very file that was
    // tested.
    return {FileUrlOf(real), ""};
}

BrowserOutcome Browser::Open(const std::string& url) {
    const CheckedAddress checked = CheckAddress(url, Resources::assetRoot());
    if (checked.address.empty()) {
        Log::Line("refused to open \"" + Log::Printable(url) + "\": " + checked.refusal);
        return BrowserOutcome::Refused;
    }
    // Failed means the address was accepted but OpenAddress returned false.
    return OpenAddress(checked.address) ? BrowserOutcome::Opened : BrowserOutcome::Failed;
}

}  // namespace engine
