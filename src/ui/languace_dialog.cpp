/*
 * Builds one toggle for each language entry, marks the current language and turns a toggle
 * switched on into a language change. Start depends on its order: make the toggles, set their
 * states, then attach the listeners. MakeToggle extends toggleList and nameList together, so one
 * index stands for both a toggle and its language, which RefreshUI and Choose rely on.
 */
#include "ui/languace_dialog.h"

#include <stdexcept>

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "engine/world.h"

void LanguaceDialog::Start() {
    for (const auto& entry : languaceList)
        MakeToggle(entry);
    RefreshUI();
    // Only now: filling the toggles above must not set a language.
    for (std::size_t k = 0; k < toggleList.size(); ++k) {
        engine::Toggle* toggle = toggleList[k].Get();
        if (!toggle)
            continue;
        engine::Handle<LanguaceDialog> self(this);
        // Holds a handle and an index instead of a raw pointer, and looks the dialog up when
        // called. A toggle going off is ignored, so switching from one language to another calls
        // Choose once, for the new one.
        toggle->onValueChanged.AddListener([self, k](bool on) {
            if (LanguaceDialog* d = self.Get(); d && on)
                d->Choose(k);
        });
    }
}

void LanguaceDialog::MakeToggle(const std::pair<std::string, std::string>& entry) {
    engine::SceneObject* group = toggleGroup.Get();
    if (!group)
        return;
    engine::SceneObject* made = nullptr;
    try {
        // When this throws, neither list has been extended yet, so skipping the entry keeps their
        // indices aligned.
        made = &world().Instantiate(toggleTemplate, group);
    } catch (const std::out_of_range& e) {
        engine::Log::Line(std::string("LanguaceDialog: ") + e.what());
        return;
    }
    made->SetName(entry.first);
    made->SetLocalScale({1, 1, 1});
    if (engine::Text* label = made->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(entry.second);
        // Each name in its own script, whatever the current language is.
        label->SetFont(engine::Localization::FontFor(entry.first));
    }
    engine::Toggle* toggle = made->GetComponent<engine::Toggle>();
    if (auto* oneOf = group->GetComponent<engine::ToggleGroup>(); toggle && oneOf)
        toggle->SetGroup(oneOf);
    // Added even when the template's root has no Toggle: the null slot keeps later indices in step
    // with nameList, and the loops over the list skip it.
    toggleList.emplace_back(toggle);
    made->SetActive(true);
    nameList.push_back(entry.first);
}

void LanguaceDialog::RefreshUI() {
    const std::string& current = engine::Localization::Shared().currentLanguage();
    for (std::size_t k = 0; k < toggleList.size(); ++k) {
        if (engine::Toggle* toggle = toggleList[k].Get())
            toggle->SetIsOnWithoutNotify(k < nameList.size() && nameList[k] == current);
    }
}

void LanguaceDialog::Choose(std::size_t k) {
    engine::Localization& localization = engine::Localization::Shared();
    localization.SetCurrentLanguage(nameList.at(k));
    // StoreLanguage is not passed the name, so the language must be set first. Without a
    // preferences service the choice is applied but not stored.
    if (engine::Preferences* prefs = world().services().preferences)
        localization.StoreLanguage(*prefs);
}

void LanguaceDialog::OnBtnClose() {
    Close();
}
