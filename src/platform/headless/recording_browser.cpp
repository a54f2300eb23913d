#include "platform/headless/recording_browser.h"

#include "engine/log.h"

namespace engine {

void RecordingBrowser::OpenAddress(const std::string& url) {
    opened_.push_back(url);
    Log::Line("open url " + url);
}

}  // namespace engine
