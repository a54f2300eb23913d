/*
 * Wraps the base button's press and release with a scale tween; the base handler runs first each
 * time.
 */
#include "ui/g_button.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

void GButton::OnPointerDown(const engine::PointerData& data) {
    Button::OnPointerDown(data);
    if (scaleAnim)
        world().tweens().ScaleTo(gameObject(), clickDownScale, kScaleSeconds);
}

void GButton::OnPointerUp(const engine::PointerData& data) {
    Button::OnPointerUp(data);
    // Tweens to normalScale, not to the size before the press, so a template resting at another
    // scale must set it.
    if (scaleAnim)
        world().tweens().ScaleTo(gameObject(), normalScale, kScaleSeconds);
}

void GButton::OnPointerClick(const engine::PointerData& data) {
    Button::OnPointerClick(data);
    if (sound && clickEffect)
        engine::Log::Line("PlayAudioEffect");
}
