/*
 * Records and logs each address instead of opening it, and always reports success.
 */
#include "platform/headless/recording_browser.h"

#include "engine/log.h"

namespace engine {

bool RecordingBrowser::OpenAddress(const std::string& url) {
    opened_.push_back(url);
    Log::Line("open url " + url);
    return true;
}

}  // namespace engine
