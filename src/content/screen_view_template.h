#pragma once

#include <string>

#include "engine/color.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/vec.h"
#include "ui/g_button.h"

namespace content {

// Colours shared by the screens: the art's dark plum outline and a warm highlight.
inline constexpr unsigned kInk = 0x3A2A4D;
inline constexpr unsigned kGold = 0xFFE066;

inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr float kBarY = -56;  // centre line of the screens' top bar

// How a dialog's panel sits: centred at `at`, its title ribbon straddling the top edge.
struct PanelLook {
    engine::Vec2 at{0, -20};
    engine::Vec2 size{600, 600};
    float ribbonWidth = 470;
    float ribbonY = -6;  // the ribbon's centre above (+) or below (-) the panel's top edge
    int titleSize = 54;
};

// A dialog's panel ("Panel") with its localized title on the ribbon.
engine::SceneObject& TitledPanel(engine::SceneObject& root, const std::string& title,
                                 const PanelLook& look);

// The coin display (its pill, coin icon and counting text), centred at `at` from the top.
void BuildCoinShow(engine::SceneObject& parent, engine::Vec2 at);

// A button made of one picture, growing while pressed, with the click sound when asked.
GButton& PictureButton(engine::SceneObject& parent, const std::string& name,
                       const std::string& sprite, engine::Vec2 anchor, engine::Vec2 position,
                       engine::Vec2 size, bool clickSound = true);

// A localized (or, with an empty term, plain) label with a dark outline and drop shadow,
// readable on the bright pictures; the returned text is the front one.
engine::Text& ShadowLabel(engine::SceneObject& o, const std::string& term, int fontSize,
                          engine::Color color = engine::Color::White(),
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// The label's letters get the dark outline of the button labels.
engine::Text& Outlined(engine::Text& text);

// Binds a button's click to a method of a component; the binding lapses with the component.
template <class T>
void BindClick(engine::Button& button, T& target, void (T::*method)()) {
    engine::Handle<T> handle(&target);
    button.onClick.AddListener([handle, method] {
        if (T* t = handle.Get())
            (t->*method)();
    });
}

}  // namespace content
