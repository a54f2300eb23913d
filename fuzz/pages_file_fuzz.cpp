// pages.json, the file that names the policy pages: any bytes read without a crash or an
// exception escaping, and each page is what the file names (an address as written, a path
// under the assets) or nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/settings_dialog_templates.h"
#include "engine/resources.h"
#include "quiet_log.h"

namespace {

// What the file names under `key`, "" when it names nothing usable.
std::string Named(const nlohmann::json& doc, const char* key) {
    if (!doc.is_object())
        return "";
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : "";
}

void Check(const std::string& page, const std::string& named) {
    const bool fits =
        named.empty() ? page.empty() : page == named || page == engine::Resources::PathOf(named);
    if (!fits) {
        std::fprintf(stderr, "the file names \"%s\" but the page is \"%s\"\n", named.c_str(),
                     page.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog log;
    static const std::string file =
        (std::filesystem::temp_directory_path() /
         ("inkbrawl-fuzz-pages-" + std::to_string(::getpid()) + ".json"))
            .string();
    log.lines.clear();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const content::PolicyPages pages = content::ReadPolicyPages(file);
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    Check(pages.userAgreement, Named(doc, "userAgreement"));
    Check(pages.privacyPolicy, Named(doc, "privacyPolicy"));
    return 0;
}
