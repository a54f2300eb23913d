/*
 * Fills a toggle group with one entry per usable creature id and reports the player's pick. Start
 * builds the entries before RefreshUI, which only walks the toggles already in toggleList. From
 * then on control comes from the toggles: one that reports being switched on passes its creature
 * to Choose.
 */
#include "ui/creature_select_dialog.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "engine/world.h"
#include "game/creature_conf.h"
#include "game/creature_display_name.h"

namespace {

constexpr int kSmallestNameSize = 12;

// A long name shrinks until it fits its card (it has no spaces to wrap at).
void FitWidth(engine::Text& text) {
    const engine::RectTransform* rect = text.rectTransform();
    // Without a rect or fonts to measure by, the size stays as the template set it.
    if (!rect || !text.world().services().fonts)
        return;
    // Goes down one size at a time and stops at kSmallestNameSize, even if the name is still too
    // wide.
    while (text.fontSize() > kSmallestNameSize && text.preferredWidth() > rect->width())
        text.SetFontSize(text.fontSize() - 1);
}

}  // namespace

void CreatureSelectDialog::Start() {
    BuildEntries();
    RefreshUI();
}

void CreatureSelectDialog::BuildEntries() {
    if (!toggleGroup) {
        engine::Log::Line(gameObject().name() + ": no parent for the entries");
        return;
    }
    for (const int id : CreatureConf::idList()) {
        // A negative id turns into a huge unsigned number, so the one upper bound check rejects it
        // as well.
        const auto at = static_cast<std::size_t>(id);
        if (at >= CreatureConf::list.size()) {
            engine::Log::Line(gameObject().name() + ": no creature " + std::to_string(id));
            continue;
        }
        // A faulty entry template would fail the same way for every creature: stop at once.
        try {
            if (!AddEntry(CreatureConf::list[at]))
                return;
        } catch (const std::out_of_range& e) {
            // Entries added before the failure stay in the dialog.
            engine::Log::Line(gameObject().name() + ": no entries: " + e.what());
            return;
        }
    }
}

bool CreatureSelectDialog::AddEntry(const CreatureDb& creature) {
    engine::SceneObject& entry = world().Instantiate(toggleTemplate, toggleGroup.Get());
    auto* toggle = entry.GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Line(gameObject().name() + ": " + toggleTemplate + " has no toggle");
        // The object was already placed under the group, so it is removed before giving up; false
        // tells BuildEntries to stop.
        entry.Destroy();
        return false;
    }
    entry.SetLocalScale(engine::Vec3::One());
    entry.SetName(creature.Name);
    if (auto* name = entry.GetComponentInChildren<engine::Text>(true)) {
        name->SetText(CreatureDisplayName(creature));
        FitWidth(*name);
    }
    if (engine::SceneObject* picture = entry.Find("Image")) {
        if (auto* image = picture->GetComponent<engine::Image>()) {
            auto sprite = engine::Resources::LoadSprite("Creature/Icon/" + creature.Icon);
            // Without a picture an image would draw a plain square; the entry shows none.
            image->SetEnabled(sprite != nullptr);
            // The null test has to come before this move, which may leave sprite empty.
            image->SetSprite(std::move(sprite));
        }
    }
    if (auto* group = toggleGroup->GetComponent<engine::ToggleGroup>())
        toggle->SetGroup(group);
    toggleList.emplace_back(toggle);
    entry.SetActive(true);
    const engine::Handle<CreatureSelectDialog> self(this);
    // The listener keeps this pointer into CreatureConf::list, so the records must stay in place
    // for as long as the toggles can fire.
    const CreatureDb* record = &creature;
    toggle->onValueChanged.AddListener([self, record](bool on) {
        // A toggle that goes off reports too, and that must not count as a choice. The handle
        // covers a toggle that fires after the dialog is gone.
        if (CreatureSelectDialog* dialog = self.Get(); dialog && on)
            dialog->Choose(*record);
    });
    return true;
}

void CreatureSelectDialog::RefreshUI() {
    const std::vector<int>& ids = CreatureConf::idList();
    const auto found = std::find(ids.begin(), ids.end(), CurrentId());
    // An id that is not listed gives -1, which equals no index, so the loop switches every toggle
    // off.
    const std::ptrdiff_t current = found == ids.end() ? -1 : found - ids.begin();
    for (std::size_t i = 0; i < toggleList.size(); ++i) {
        if (engine::Toggle* toggle = toggleList[i].Get())
            toggle->SetIsOn(static_cast<std::ptrdiff_t>(i) == current);
    }
}

void CreatureSelectDialog::OnBtnClose() {
    Close();
}
