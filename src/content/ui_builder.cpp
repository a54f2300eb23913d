#include "content/ui_builder.h"

#include <utility>

#include "engine/resources.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace content {

engine::RectTransform& Rect(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt)
        rt = &o.AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return *rt;
}

engine::RectTransform& Fill(engine::SceneObject& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt)
        rt = &o.AddComponent<engine::RectTransform>();
    rt->Stretch();
    return *rt;
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = parent.world().CreateObject(name, &parent);
    o.SetLayer(parent.layer());
    return o;
}

engine::SceneObject& ScrollingGrid(engine::SceneObject& panel, const ScrollingGridLayout& layout) {
    engine::SceneObject& list = Child(panel, "List");
    Fill(list).Stretch(layout.insetLow, layout.insetHigh);
    Picture(list, "UI/panel_toast");
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    engine::SceneObject& content = Child(list, "Content");
    engine::RectTransform& rt = Fill(content);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    scroll.SetContent(&rt);
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.SetCellSize(layout.cellSize);
    grid.SetSpacing({10, 10});
    grid.SetPadding({.left = 12, .right = 12, .top = 14, .bottom = 14});
    grid.SetColumns(layout.columns);
    grid.SetCenterRows(true);
    return content;
}

engine::Image& Picture(engine::SceneObject& o, const std::string& sprite) {
    engine::Image& image = o.AddComponent<engine::Image>();
    image.SetSprite(engine::Resources::LoadSprite(sprite));
    if (image.sprite() && image.sprite()->sliced())
        image.SetType(engine::ImageType::Sliced);
    return image;
}

engine::Text& Label(engine::SceneObject& o, const std::string& term, int fontSize,
                    engine::Color color) {
    engine::Text& text = o.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    if (!term.empty())
        o.AddComponent<engine::LocalizedText>().SetTerm(term);
    return text;
}

std::shared_ptr<engine::AnimatorController> OneClipController(engine::AnimationClip clip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = clip.name;
    controller->clips.push_back(std::move(clip));
    return controller;
}

}  // namespace content
