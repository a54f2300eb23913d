// The native SDK's side of the game: its online values and the answers it sends back, in any
// order and with any text. The bridge must neither crash nor throw, and a rewarded video pays
// at most once for each time it was shown.
//
// Input: lines. The first two are the online values Ad_Start and Log_Show; in each later line
// the first byte picks what happens (an answer, a request, time passing) and the rest is the
// answer's text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quiet_log.h"
#include "services/ad_manager.h"
#include "support/service_world.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

const char* const kAnswers[] = {"AfterFetchConfig", "AfterPlayInterstitial", "AfterPlayVideo",
                                "AfterPay"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog log;
    log.lines.clear();
    const std::vector<std::string_view> lines =
        Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    ServiceWorld env;
    if (!lines.empty())
        env.sdk.SetStringAnswer("GetOnlineValue", "Ad_Start", std::string(lines[0]));
    if (lines.size() > 1)
        env.sdk.SetStringAnswer("GetOnlineValue", "Log_Show", std::string(lines[1]));
    AdManager::defaultPlatform = Platform::GooglePlay;
    AdManager& bridge = *AdManager::I();
    bridge.Init();
    env.Step();
    int shown = 0;
    int paid = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty())
            continue;
        const auto pick = static_cast<unsigned char>(line[0]) % 8;
        const std::string text(line.substr(1));
        if (pick < 4) {
            env.Answer(kAnswers[pick], text);
        } else if (pick == 4) {
            ++shown;
            bridge.ShowVideo([&paid] { ++paid; });
        } else if (pick == 5) {
            bridge.ShowPay([](bool) {});
        } else if (pick == 6) {
            bridge.ShowInterstitial(text);
        } else {
            env.StepSeconds(4);
        }
        if (paid > shown) {
            std::fprintf(stderr, "%d rewards for %d videos\n", paid, shown);
            std::abort();
        }
    }
    for (const std::string& l : log.lines) {
        // A component that threw: the world caught it and said so.
        if (l.starts_with("error in ")) {
            std::fprintf(stderr, "%s\n", l.c_str());
            std::abort();
        }
    }
    return 0;
}
