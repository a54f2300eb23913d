#include "content/screen_templates.h"

namespace content {

void RegisterScreenTemplates(engine::World&) {}

}  // namespace content
