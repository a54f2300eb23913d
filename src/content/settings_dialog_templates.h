#pragma once

#include <string>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace content {

// One row of the language dialog: a check box and the language's name.
inline constexpr const char* kLanguageToggle = "UI/Common/LanguageToggle";
// The game's settings file naming the two policy pages, under the asset root.
inline constexpr const char* kPagesConfig = "Config/pages.json";

// The addresses of the policy pages. An entry with a scheme ("https://...", "file:...") is
// kept as it is; any other is a path under the asset root.
struct PolicyPages {
    std::string userAgreement;
    std::string privacyPolicy;
};

// Reads the pages file; an address it cannot read stays empty, with a log line.
PolicyPages ReadPolicyPages(const std::string& file);

// The settings dialog: three switches, the language button, the two page buttons.
void BuildSetDialog(engine::SceneObject& root, const PolicyPages& pages);
// The language dialog: a panel whose toggle group the dialog fills at start.
void BuildLanguaceDialog(engine::SceneObject& root);
void BuildLanguageToggle(engine::SceneObject& root);

// Registers both dialogs and the language row; the pages file is read now, once.
void RegisterSettingsDialogs(engine::World& world);

}  // namespace content
