#include "drawing/guide_draw_line.h"

#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/game_manager.h"
#include "game/icon_outline_conf.h"

void GuideDrawLine::OnEnable() {
    // The pass in progress is kept: showing the guide again continues where it stopped.
    if (!GameManager::I)
        return;
    try {
        iconOutline = &IconOutlineConf::GetPath(GameManager::I->icon);
    } catch (const std::out_of_range& e) {
        engine::Log::Line(std::string("GuideDrawLine: ") + e.what());
    }
}

void GuideDrawLine::Update() {
    if (next > world().time().time)
        return;
    engine::LineRenderer* l = line.Get();
    if (!l || iconOutline->empty())
        return;
    if (index == 0)
        l->SetPositionCount(0);
    ++index;
    if (index % kTicksPerStep != 0)
        return;
    Step(*l);
}

void GuideDrawLine::Step(engine::LineRenderer& l) {
    const std::vector<engine::Vec3>& outline = *iconOutline;
    // Added at the end, so the line only extends its mesh.
    const int k = l.positionCount() + 1;
    const int n = static_cast<int>(outline.size());
    engine::SceneObject* p = pen.Get();
    if (k + 1 <= n) {
        const engine::Vec3 point = outline[static_cast<std::size_t>(k - 1)];
        if (p)
            p->SetLocalPosition(point);
        l.AddPosition(point);
        return;
    }
    // The pass closes back at the first point; the outline's last point is never drawn.
    if (p)
        p->SetLocalPosition(outline.front());
    l.AddPosition(outline.front());
    next = world().time().time + kPauseSeconds;
    index = 0;
}
