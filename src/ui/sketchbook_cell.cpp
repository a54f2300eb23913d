/*
 * Fills one sketchbook cell from a creature and, if it has been drawn, its entry. Show sets which
 * parts are visible before anything else and stops there when the entry is null, leaving only the
 * dimmed frame of these parts. For a drawn creature it then sets the picture, the ink, the name
 * and the stars. Awake loads the two star sprites, so it has to run before Show hands them out.
 */
#include "ui/sketchbook_cell.h"

#include <algorithm>
#include <utility>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/creature_display_name.h"
#include "ui/ink_mesh.h"

namespace {

// The picture's box in line-frame units.
constexpr float kPictureSide = 512;
constexpr int kSmallestNameSize = 12;

// Accepts null, so callers can pass the result of Get() without a check.
void Shown(engine::Component* part, bool shown) {
    if (part)
        part->gameObject().SetActive(shown);
}

// A long name shrinks until it fits its frame (names have no spaces to wrap at in Chinese).
void FitWidth(engine::Text& text, int size) {
    text.SetFontSize(size);
    const engine::RectTransform* rect = text.rectTransform();
    // The width is measured only when there is a fonts service; otherwise the given size stays.
    if (!rect || !text.world().services().fonts)
        return;
    // Goes down one step at a time and stops at 12, so a very long name can still be wider than
    // its frame.
    while (text.fontSize() > kSmallestNameSize && text.preferredWidth() > rect->width())
        text.SetFontSize(text.fontSize() - 1);
}

}  // namespace

engine::UiMesh SketchbookCell::DrawingMesh(const SketchbookEntry& entry, float side, float width) {
    engine::UiMesh mesh;
    // A side of 128 gives a scale of 0.25, taking the point (100, -40) to (25, -10). The width is
    // not scaled, so lines are equally thick whatever the cell's size.
    InkStrokes(mesh, entry.strokes, side / kPictureSide, width, kInk);
    return mesh;
}

void SketchbookCell::Awake() {
    fullStar_ = engine::Resources::LoadSprite("UI/star_full");
    emptyStar_ = engine::Resources::LoadSprite("UI/star_empty");
}

void SketchbookCell::Show(const CreatureDb& creature, const SketchbookEntry* entry) {
    creature_ = creature.Name;
    drawn_ = entry != nullptr;
    if (engine::Image* f = frame.Get())
        f->SetColor(drawn_ ? engine::Color::White() : engine::Color::White().WithAlpha(0.6f));
    // Set on each call, so a picture hidden below for want of a sprite gets another chance at the
    // next Show.
    Shown(picture.Get(), drawn_);
    Shown(drawing.Get(), drawn_);
    Shown(name.Get(), drawn_);
    for (const auto& star : stars)
        Shown(star.Get(), drawn_);
    if (!entry)
        return;
    if (engine::Image* p = picture.Get()) {
        auto sprite = engine::Resources::LoadSprite("Creature/Icon/" + creature.Icon);
        // A picture not there yet (the page fetches them after the start) would be a plain
        // square: the ink shows alone.
        if (!sprite)
            Shown(p, false);
        // Set even when the sprite is null, so the image does not keep one from before.
        p->SetSprite(std::move(sprite));
        p->SetColor(engine::Color::White().WithAlpha(kPictureAlpha));
    }
    if (engine::MeshGraphic* d = drawing.Get()) {
        const engine::RectTransform* rect = d->rectTransform();
        // The shorter side keeps the drawing's box inside the rectangle; with no rectangle the
        // points all fall on the origin.
        const float side = rect ? std::min(rect->width(), rect->height()) : 0;
        d->SetMesh(DrawingMesh(*entry, side, inkWidth));
    }
    if (engine::Text* n = name.Get()) {
        const int size = n->fontSize();
        n->SetFont(engine::Localization::Shared().currentFont());
        n->SetText(CreatureDisplayName(creature));
        FitWidth(*n, size);
    }
    for (std::size_t k = 0; k < stars.size(); ++k) {
        // An entry with 2 stars fills indices 0 and 1 and leaves 2 empty.
        if (engine::Image* star = stars[k].Get())
            star->SetSprite(static_cast<int>(k) < entry->stars ? fullStar_ : emptyStar_);
    }
}
