#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/toggle.h"
#include "framework/base_dialog.h"

// The game's languages as toggles; turning one on makes it the current language (and keeps
// it for the next run).
class LanguaceDialog : public BasicDialog {
  public:
    // Resource path of one language toggle: a Toggle on its root, its label the first Text.
    std::string toggleTemplate;
    engine::Handle<engine::SceneObject> toggleGroup;
    std::vector<engine::Handle<engine::Toggle>> toggleList;
    std::vector<std::string> nameList;
    // (localization language name, label shown); each toggle is also named after its language.
    std::vector<std::pair<std::string, std::string>> languaceList{
        {"English", "English"},
        {"Chinese(Simplified)", "简体中文"},
        {"Chinese(Traditional)", "繁體中文"},
    };

    // Only the toggle of the current language is on (none for a language outside the list).
    void RefreshUI();
    void OnBtnClose();

  protected:
    void Start() override;

  private:
    void MakeToggle(const std::pair<std::string, std::string>& entry);
    void Choose(std::size_t k);
};
