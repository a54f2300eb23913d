#include "content/ui_builder.h"

#include <utility>

#include "engine/resources.h"
#include "engine/ui/localized_text.h"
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
