// sketchbook.json: any bytes read without a crash, and a book that was read writes out as a
// file that reads back as the same book.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drawing/sketchbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto book =
        Sketchbook::Parse(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!book) {
        if (why.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = book->ToJson();
    const auto again = Sketchbook::Parse(written, why);
    if (!again || again->ToJson() != written) {
        std::fprintf(stderr, "written as %s\nbut read back %s\n", written.c_str(),
                     again ? again->ToJson().c_str() : why.c_str());
        std::abort();
    }
    return 0;
}
