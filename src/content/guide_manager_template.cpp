/*
 * Builds the tutorial manager and, beneath it, a dark mask at 70% opacity with a target area as
 * its child, then links the mask to the manager.
 */
#include "content/guide_manager_template.h"

#include "content/ui_builder.h"
#include "drawing/guide_manager.h"
#include "drawing/guide_mask.h"
#include "engine/color.h"

namespace content {

engine::SceneObject& BuildGuideManager(engine::SceneObject& root) {
    engine::SceneObject& manager = Child(root, "GuideManager");
    Fill(manager);
    auto& guideManager = manager.AddComponent<GuideManager>();

    engine::SceneObject& maskObject = Child(manager, "GuideMask");
    Fill(maskObject);
    auto& mask = maskObject.AddComponent<GuideMask>();
    mask.SetColor(engine::Color::Hex(0x000000, 0.7f));
    Child(maskObject, "TargetArea").AddComponent<engine::RectTransform>();
    guideManager.guideMask = &mask;
    // Runs last, when the colour, the target area and the manager's link are already set.
    mask.Init();
    return manager;
}

}  // namespace content
