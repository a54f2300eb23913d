/*
 * Connects scored drawings to the sketchbook and its file. Awake loads the book when there is a
 * data folder; Record turns a score into an entry, offers it and saves the whole book if it was
 * kept.
 */
#include "drawing/sketchbook_store.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "game/creature_db.h"

void SketchbookStore::Awake() {
    gameObject().DontDestroyOnLoad();
    I = this;
    const engine::Services& services = world().services();
    if (services.dataFolder.empty())
        return;
    file_.emplace(services.dataFolder, services.ownsDataFolder);
    book_ = file_->loaded();
}

bool SketchbookStore::Record(const DrawScore& score) {
    if (!score.drawn)
        return false;
    SketchbookEntry entry;
    entry.creature = score.drawn->Name;
    entry.level = score.level;
    entry.stars = score.stars;
    entry.coverage = score.coverage;
    entry.precision = score.precision;
    for (const auto& stroke : score.strokes) {
        SketchbookEntry::Stroke s;
        for (const engine::Vec3& p : stroke)
            s.push_back({p.x, p.y});
        entry.strokes.push_back(std::move(s));
    }
    if (!book_.Offer(std::move(entry)))
        return false;
    // entry has been moved from, so the kept copy is read back; Find cannot return null right
    // after a successful Offer.
    const SketchbookEntry& kept = *book_.Find(score.drawn->Name);
    engine::Log::Line("sketchbook: kept the drawing of " + kept.creature + " (" +
                      std::to_string(kept.stars) + " stars, level " + std::to_string(kept.level) +
                      ")");
    // A failed save does not change the result, which tells of the book in memory.
    if (file_)
        file_->Save(book_);
    return true;
}
