// window.json: any bytes read without a crash, and a place that was read writes back as the
// same place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/window_state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto place = engine::ParseWindowState(bytes, why);
    if (!place) {
        if (why.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    const std::string again = engine::WindowStateJson(*place);
    const auto reread = engine::ParseWindowState(again, why);
    if (!reread || !(*reread == *place)) {
        std::fprintf(stderr, "written as %s but not read back\n", again.c_str());
        std::abort();
    }
    return 0;
}
