#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/base_dialog.h"

class VariantParent;

// Tunes the scenery of the arena while testing: which backdrop, sky and arena show (or none),
// the flat screens behind the fight and their light, the faint icon on the drawing canvas,
// which set of battle buttons shows, and two interval rates. It acts on the live scenery at
// once; nothing of it is saved.
class EnvDialog : public BaseDialog {
  public:
    // Set on the template.
    engine::Handle<engine::Slider> atkSpaceSlider;
    engine::Handle<engine::Slider> moveSpaceSlider;
    engine::Handle<engine::Toggle> button;
    engine::Handle<engine::Toggle> meshIcon;
    engine::Handle<engine::SceneObject> envScreen;  // its toggles are named like the screens
    engine::Handle<engine::Toggle> envScreenLight;
    // Panels of toggles named like the holders' variants, each with one named kNone.
    engine::Handle<engine::SceneObject> group;
    engine::Handle<engine::SceneObject> env;
    engine::Handle<engine::SceneObject> leitai;
    // The sliders' values as numbers (optional).
    engine::Handle<engine::Text> atkSpaceText;
    engine::Handle<engine::Text> moveSpaceText;

    // The controls are filled: from here on the panels' changes act on the scenery.
    bool status = false;
    static constexpr const char* kNone = "无";

    void RefreshUI();
    void OnChangeMeshIcon();
    void OnChangeButton();
    void OnChangeEnvScreen();
    void OnChangeEnvScreenLight();
    void OnChangeGroup();
    void OnChangeEnv();
    void OnChangeLeitai();
    void OnChangeSlider();
    void OnClose() override;

  protected:
    void OnEnable() override { RefreshUI(); }

  private:
    void RefreshScreens();
    void RefreshPanels();
    static void FillPanel(const VariantParent* holder, engine::SceneObject* panel);
    void ShowChosen(const VariantParent* holder, engine::SceneObject* panel) const;
};
