/*
 * Ties the click listener to the life of this component: the lambda captures this, so it has to be
 * removed before the object goes.
 */
#include "ui/btn_click_audio.h"

#include "engine/scene_object.h"
#include "services/audio_manager.h"

void BtnClickAudio::Init() {
    _btn = gameObject().GetComponent<engine::Button>();
    if (engine::Button* b = _btn.Get()) {
        listener_ = b->onClick.AddListener([this] { OnClickBtn(); });
    }
}

void BtnClickAudio::OnClickBtn() {
    if (AudioManager::I)
        AudioManager::I->PlayEffect("Click", false);
}

void BtnClickAudio::Destroy() {
    if (engine::Button* b = _btn.Get(); b && listener_)
        b->onClick.RemoveListener(*listener_);
    // With the id cleared, a second Destroy removes nothing.
    listener_.reset();
}
