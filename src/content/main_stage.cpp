#include "content/main_stage.h"

namespace content {

void BuildMainStage(engine::World&) {}

}  // namespace content
