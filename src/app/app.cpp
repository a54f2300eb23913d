#include "app/app.h"

#include "engine/log.h"

namespace app {

int Main(int, char**) {
    engine::Log::Line("inkbrawl");
    return 0;
}

}  // namespace app
