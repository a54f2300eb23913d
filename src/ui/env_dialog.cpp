/*
 * Mirrors the live scenery into toggles and sliders when the dialog shows, then carries each
 * change back. RefreshUI fills the controls with status down; afterwards the OnChange handlers act
 * on the scenery holders, the drawing canvas and the battle view. Variants are matched to toggles
 * by object name, so renaming one side alone breaks the link. The two slider rates are the
 * exception to acting at once: they reach GameManager in OnClose.
 */
#include "ui/env_dialog.h"

#include <cstdio>

#include "battle/env_screen.h"
#include "battle/variant_parent.h"
#include "drawing/draw_canvas.h"
#include "game/game_manager.h"
#include "ui/game_view.h"

namespace {

// Every toggle beneath `panel`, depth first in child order (the panel's order).
std::vector<engine::Toggle*> TogglesUnder(const engine::SceneObject* panel) {
    return panel ? panel->GetComponentsInChildren<engine::Toggle>(true)
                 : std::vector<engine::Toggle*>{};
}

// The first toggle of that name wins; a null panel or an unknown name gives null, which callers
// skip.
engine::Toggle* ToggleNamed(const engine::SceneObject* panel, const std::string& name) {
    for (engine::Toggle* t : TogglesUnder(panel)) {
        if (t->gameObject().name() == name)
            return t;
    }
    return nullptr;
}

void SetOn(const engine::Handle<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.Get())
        t->SetIsOn(on);
}

bool IsOn(const engine::Handle<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t && t->isOn();
}

std::string RateText(float value) {
    char text[16];
    // Two decimals, so 1 reads "1.00"; snprintf cuts a longer text to fit the buffer.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

void EnvDialog::RefreshUI() {
    // Down while the controls are filled: a toggle set here may fire its handler, and ShowChosen
    // would then switch variants that FillPanel has yet to read.
    status = false;
    GameManager* gm = GameManager::I.Get();
    if (engine::Slider* s = atkSpaceSlider.Get())
        s->SetValue(gm ? gm->atkSpaceRate : 1);
    if (engine::Slider* s = moveSpaceSlider.Get())
        s->SetValue(gm ? gm->moveSpaceRate : 1);
    // Writes the labels from the values just set, without relying on the sliders to report a
    // change.
    OnChangeSlider();
    SetOn(meshIcon, gm && gm->IsShowMeshIcon);
    // With no GameManager the second group counts as chosen, the same default GameView uses.
    SetOn(button, !gm || gm->IsShowButton);
    RefreshScreens();
    RefreshPanels();
    status = true;
}

void EnvDialog::RefreshScreens() {
    const EnvScreen* screens = EnvScreen::I.Get();
    if (!screens)
        return;
    const engine::SceneObject* light = screens->light.Get();
    SetOn(envScreenLight, light && light->activeSelf());
    // The game's first opening clears the screens' toggles; later ones apply them.
    GameManager* gm = GameManager::I.Get();
    // The flag sits on GameManager, so it outlasts this dialog; without a GameManager every
    // opening counts as the first.
    if (!gm || !gm->envDialogOpened) {
        if (gm)
            gm->envDialogOpened = true;
        for (engine::Toggle* t : TogglesUnder(envScreen.Get()))
            t->SetIsOn(false);
    } else {
        OnChangeEnvScreen();
    }
}

void EnvDialog::RefreshPanels() {
    const VariantParent* groups = EnvGroupParent::I.Get();
    const VariantParent* skies = EnvParent::I.Get();
    const VariantParent* arenas = ArenaParent::I.Get();
    // All or nothing: one absent holder leaves all three panels as they are.
    if (!groups || !skies || !arenas)
        return;
    FillPanel(groups, group.Get());
    FillPanel(skies, env.Get());
    FillPanel(arenas, leitai.Get());
}

// Copies the scene into the panel. With variant A hidden and B shown, toggle A goes off, B on and
// kNone off; a shown variant that has no toggle still keeps kNone off.
void EnvDialog::FillPanel(const VariantParent* holder, engine::SceneObject* panel) {
    const engine::SceneObject& variants = holder->gameObject();
    bool anyShown = false;
    for (int i = 0; i < variants.childCount(); ++i) {
        const engine::SceneObject& variant = variants.GetChild(i);
        anyShown = anyShown || variant.activeSelf();
        if (engine::Toggle* t = ToggleNamed(panel, variant.name()))
            t->SetIsOn(variant.activeSelf());
    }
    if (engine::Toggle* none = ToggleNamed(panel, kNone))
        none->SetIsOn(!anyShown);
}

// The reverse of FillPanel: reads the panel and switches the holder's variants to match, once
// status is up.
void EnvDialog::ShowChosen(const VariantParent* holder, engine::SceneObject* panel) const {
    if (!status || !holder)
        return;
    // When several are on, the last one wins; "none" matches no variant and hides them all.
    std::string chosen;
    for (const engine::Toggle* t : TogglesUnder(panel)) {
        if (t->isOn())
            chosen = t->gameObject().name();
    }
    const engine::SceneObject& variants = holder->gameObject();
    for (int i = 0; i < variants.childCount(); ++i) {
        engine::SceneObject& variant = variants.GetChild(i);
        // Sets every variant, not just the chosen one, so the one shown before goes away in the
        // same pass.
        variant.SetActive(variant.name() == chosen);
    }
}

void EnvDialog::OnChangeGroup() {
    ShowChosen(EnvGroupParent::I.Get(), group.Get());
}

void EnvDialog::OnChangeEnv() {
    ShowChosen(EnvParent::I.Get(), env.Get());
}

void EnvDialog::OnChangeLeitai() {
    ShowChosen(ArenaParent::I.Get(), leitai.Get());
}

// Unlike the variant panels, screens are independent: several may show together, and a screen
// without a toggle of its name keeps its state. It does not look at status, so RefreshScreens can
// call it during the fill.
void EnvDialog::OnChangeEnvScreen() {
    const EnvScreen* screens = EnvScreen::I.Get();
    if (!screens)
        return;
    for (const engine::Toggle* t : TogglesUnder(envScreen.Get())) {
        for (const auto& handle : screens->screen) {
            engine::SceneObject* s = handle.Get();
            if (s && s->name() == t->gameObject().name())
                s->SetActive(t->isOn());
        }
    }
}

void EnvDialog::OnChangeEnvScreenLight() {
    const EnvScreen* screens = EnvScreen::I.Get();
    if (engine::SceneObject* light = screens ? screens->light.Get() : nullptr)
        light->SetActive(IsOn(envScreenLight));
}

void EnvDialog::OnChangeMeshIcon() {
    if (!GameManager::I)
        return;
    // Stored even when no canvas exists; a live canvas has its icon switched right below.
    GameManager::I->IsShowMeshIcon = IsOn(meshIcon);
    const DrawCanvas* canvas = DrawCanvas::I.Get();
    if (engine::QuadRenderer* icon = canvas ? canvas->icon.Get() : nullptr)
        icon->gameObject().SetActive(GameManager::I->IsShowMeshIcon);
}

// On selects Btn1List, off Btn0List. The flag is stored first because GameView reads it when its
// controls are revealed, so a choice made without a live view still counts.
void EnvDialog::OnChangeButton() {
    const bool second = IsOn(button);
    if (GameManager::I)
        GameManager::I->IsShowButton = second;
    GameView* view = GameView::I.Get();
    if (!view)
        return;
    // HideButton swaps Btn0List for Btn1List and ShowButton swaps them back; neither leaves the
    // screen without controls.
    if (second)
        view->HideButton();
    else
        view->ShowButton();
}

// Refreshes the numbers only; dragging a slider does not touch the rates in GameManager.
void EnvDialog::OnChangeSlider() {
    if (engine::Text* t = atkSpaceText.Get(); t && atkSpaceSlider)
        t->SetText(RateText(atkSpaceSlider->value()));
    if (engine::Text* t = moveSpaceText.Get(); t && moveSpaceSlider)
        t->SetText(RateText(moveSpaceSlider->value()));
}

// Commits the rates; a slider missing from the template leaves its rate unchanged.
void EnvDialog::OnClose() {
    GameManager* gm = GameManager::I.Get();
    if (!gm)
        return;
    if (const engine::Slider* s = atkSpaceSlider.Get())
        gm->atkSpaceRate = s->value();
    if (const engine::Slider* s = moveSpaceSlider.Get())
        gm->moveSpaceRate = s->value();
}
