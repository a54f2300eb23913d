#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/toggle.h"
#include "framework/base_dialog.h"
#include "game/creature_db.h"

// A list of every creature in play, icon and name, with the current one marked; turning an
// entry on chooses its creature at once. The two choosing dialogs differ only in which
// creature is current and what a choice changes.
class CreatureSelectDialog : public BasicDialog {
  public:
    // Set on the template: the resource path of one entry, and the parent of the entries.
    std::string toggleTemplate;
    engine::Handle<engine::SceneObject> toggleGroup;
    // The entries' toggles in creation order, that is in the order of the creature ids.
    std::vector<engine::Handle<engine::Toggle>> toggleList;

    // Marks the entry of the current creature (its handler runs when that turns it on).
    void RefreshUI();
    void OnBtnClose();

  protected:
    void Start() override;
    // The id of the creature the dialog marks; -1 when there is none.
    virtual int CurrentId() const = 0;
    virtual void Choose(const CreatureDb& creature) = 0;

  private:
    void BuildEntries();
    // False when the entry template has no toggle.
    bool AddEntry(const CreatureDb& creature);
};
