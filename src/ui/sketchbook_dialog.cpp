/*
 * Fills the sketchbook grid and the page for one drawing from the stored book. The grid walks the
 * creature ids in play, adds a frame for each id the table holds, and gives drawn frames a tap
 * that opens the page with the creature's name. The page receives only that name, so it looks up
 * creature and entry again when it starts.
 */
#include "ui/sketchbook_dialog.h"

#include <array>
#include <exception>

#include "drawing/sketchbook_store.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "framework/page_conf.h"
#include "game/creature_conf.h"
#include "ui/term_text.h"

namespace {

const Sketchbook& Book() {
    // Stands in while there is no store, so callers always get a reference that outlives the call.
    static const Sketchbook kEmpty;
    const SketchbookStore* store = SketchbookStore::I.Get();
    return store ? store->book() : kEmpty;
}

const CreatureDb* InPlay(const std::string& key) {
    for (const int id : CreatureConf::idList()) {
        // Ids double as table indexes. A negative id becomes a huge unsigned value, so the one
        // range test rejects it too.
        const auto at = static_cast<std::size_t>(id);
        if (at < CreatureConf::list.size() && CreatureConf::list[at].Name == key)
            return &CreatureConf::list[at];
    }
    return nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (!text)
        return;
    text->SetFont(engine::Localization::Shared().currentFont());
    text->SetText(value);
}

}  // namespace

std::string SketchbookDialog::StarCountText(const Sketchbook& book) {
    int collected = 0;
    int most = 0;
    for (const int id : CreatureConf::idList()) {
        const auto at = static_cast<std::size_t>(id);
        if (at >= CreatureConf::list.size())
            continue;
        // The maximum grows for undrawn creatures as well: two in play, one drawn with 2 stars,
        // give 2 and 6. Entries of creatures out of play add to neither number.
        most += 3;
        if (const SketchbookEntry* e = book.Find(CreatureConf::list[at].Name))
            collected += e->stars;
    }
    const std::array<std::string, 2> values{std::to_string(collected), std::to_string(most)};
    return TermText("SketchbookStars", values);
}

void SketchbookDialog::Start() {
    const Sketchbook& book = Book();
    SetText(starCount.Get(), StarCountText(book));
    if (!grid) {
        engine::Log::Line(gameObject().name() + ": no grid for the frames");
        return;
    }
    bool anyDrawn = false;
    // A book holding only creatures that are out of play has no frame to tap, so it leaves the
    // hint hidden.
    for (const auto& [key, entry] : book.entries())
        anyDrawn = anyDrawn || InPlay(key);
    if (engine::SceneObject* h = hint.Get())
        h->SetActive(anyDrawn);
    // The drawings first, then the frames still to fill, each in table order.
    for (const bool drawn : {true, false}) {
        // Each pass takes the ids whose drawn state matches: for ids 1, 2, 3 with only 2 drawn,
        // the frames come as 2, 1, 3.
        for (const int id : CreatureConf::idList()) {
            const auto at = static_cast<std::size_t>(id);
            if (at < CreatureConf::list.size() &&
                (book.Find(CreatureConf::list[at].Name) != nullptr) == drawn)
                AddCell(CreatureConf::list[at], book);
        }
    }
}

void SketchbookDialog::AddCell(const CreatureDb& creature, const Sketchbook& book) {
    engine::SceneObject& o = world().Instantiate(cellTemplate, grid.Get());
    o.SetName("Sketch" + creature.Name);
    auto* cell = o.GetComponent<SketchbookCell>();
    if (!cell) {
        engine::Log::Line(gameObject().name() + ": " + cellTemplate + " is no sketchbook frame");
        // The instance already sits in the grid, so it is removed rather than left there unfilled.
        o.Destroy();
        return;
    }
    const SketchbookEntry* entry = book.Find(creature.Name);
    cell->Show(creature, entry);
    cells.emplace_back(cell);
    if (auto* button = o.GetComponent<engine::Button>()) {
        button->SetInteractable(entry != nullptr);
        // The listener keeps its own copy of the name, as it runs long after this call has
        // returned.
        const std::string key = creature.Name;
        button->onClick.AddListener([key] {
            if (!DialogManager::I)
                return;
            try {
                DialogManager::I->Open(PageConf::SketchbookPageDialog, false, key, nullptr);
            } catch (const std::exception& e) {
                engine::Log::Line(std::string("sketchbook page not opened: ") + e.what());
            }
        });
    }
}

void SketchbookDialog::OnBtnClose() {
    Close();
}

void SketchbookPageDialog::Start() {
    const CreatureDb* creature = InPlay(arg);
    const SketchbookEntry* entry = Book().Find(arg);
    // Either lookup can fail on its own, and both pointers are dereferenced below.
    if (!creature || !entry) {
        engine::Log::Line("sketchbook: no drawing of \"" + arg + "\" to show");
        Close();
        return;
    }
    if (SketchbookCell* p = page.Get())
        p->Show(*creature, entry);
    const std::array<std::string, 1> values{std::to_string(entry->level)};
    SetText(level.Get(), TermText("SketchbookLevel", values));
}

void SketchbookPageDialog::OnBtnClose() {
    Close();
}
