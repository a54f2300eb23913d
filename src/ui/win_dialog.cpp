/*
 * Runs the win reward from swinging needle to payout. Each update moves the needle and picks the
 * multiplier for its angle, until a button clears `status` and freezes both. The get button pays
 * that multiplier once the unlock succeeds and restarts the needle if it fails; the close button
 * pays the single reward. Both payouts go through Pay, which sets `isClosed` to shut out later
 * taps and answers.
 */
#include "ui/win_dialog.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/number_text.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "services/effect2d_manager.h"

namespace {

void VibrateShort() {
    if (DeviceManager::I)
        DeviceManager::I->VibrateShort();
}

}  // namespace

void WinDialog::Start() {
    if (AudioManager::I)
        AudioManager::I->PlayEffect("胜利", false);
    const AdManager* bridge = AdManager::Existing();
    if (bridge && !bridge->ad)
        DropVideoMark();
}

// Where no video plays the multiplied reward comes at once: its button shows no video mark.
void WinDialog::DropVideoMark() {
    engine::SceneObject* button = btnGet.Get();
    if (!button || plainGetSprite.empty())
        return;
    auto* image = button->GetComponent<engine::Image>();
    auto sprite = engine::Resources::LoadSprite(plainGetSprite);
    // Both are checked before anything changes, so a failed load leaves the button with its old
    // picture and layout.
    if (!image || !sprite)
        return;
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(false);
    for (int i = 0; i < button->childCount(); ++i) {
        if (auto* rect = button->GetChild(i).GetComponent<engine::RectTransform>()) {
            const engine::Vec2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x - plainGetShift, at.y});
        }
    }
}

void WinDialog::Update() {
    if (status)
        SwingNeedle();
}

float WinDialog::NeedleAngle() const {
    const engine::SceneObject* o = needle.Get();
    if (!o)
        return 0;
    // fmod keeps the sign of its input, hence the two corrections: -370 becomes -10, then 350,
    // then -10 again, and 270 becomes -90.
    float a = std::fmod(o->localEulerAngles().z, 360.0f);
    if (a < 0)
        a += 360;
    return a > 180 ? a - 360 : a;
}

void WinDialog::SwingNeedle() {
    if (engine::SceneObject* o = needle.Get())
        o->SetLocalEulerAngles(o->localEulerAngles() + angleSpd);
    const float a = NeedleAngle();
    // The swing turns only once past its bound, so it runs to 91 and -91 degrees.
    if ((angleSpd.z > 0 && a > angleMax) || (angleSpd.z < 0 && a < angleMin))
        angleSpd.z = -angleSpd.z;
    // The first bound above the angle wins: with the default lists, -30 falls under -22 and gives
    // 3, and 0 falls under 22 and gives 5. At 90 or beyond no bound matches and `mult` keeps its
    // last value.
    for (std::size_t i = 0; i < multList.size() && i < angleList.size(); ++i) {
        if (a < angleList[i]) {
            mult = multList[i];
            break;
        }
    }
    if (engine::Text* text = txtEarnMult.Get())
        text->SetText("+" + PlainNumber(earn.Val * mult));
}

void WinDialog::OnBtnGet() {
    if (isClosed)
        return;
    // Stopping the needle first holds `mult` still, so an answer that comes later pays what the
    // player saw.
    status = false;
    VibrateShort();
    if (!GameManager::I)
        return;
    engine::Handle<WinDialog> self(this);
    GameManager::I->Unlock(unlock, [self](bool ok) {
        WinDialog* dialog = self.Get();
        // A video answered after the other button paid, or after the dialog went, pays
        // nothing more: the reward is paid once.
        if (!dialog || dialog->isClosed)
            return;
        if (ok)
            dialog->Pay(dialog->mult, dialog->btnGet);
        else
            dialog->status = true;
    });
}

void WinDialog::OnBtnClose() {
    if (isClosed)
        return;
    status = false;
    VibrateShort();
    Pay(1, btnClose);
}

void WinDialog::Pay(float times, const engine::Handle<engine::SceneObject>& from) {
    // Set before the payout because the dialog stays open for `kCloseDelay`, during which the
    // buttons can still be tapped.
    isClosed = true;
    if (GameManager::I)
        GameManager::I->Receive(earn, times);
    // Stays empty when the button or its rect is gone; the coin effect is then played without a
    // position.
    std::optional<engine::Vec2> at;
    if (const engine::SceneObject* button = from.Get()) {
        if (const auto* rect = button->GetComponent<engine::RectTransform>())
            at = rect->canvasCentre();
    }
    if (Effect2dManager::I)
        Effect2dManager::I->PlayReceiveCoin(at);
    Invoke([this] { Close(); }, kCloseDelay);
}
