#pragma once

#include <array>
#include <memory>
#include <string>

#include "drawing/sketchbook.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"
#include "game/creature_db.h"

// One frame of the sketchbook: the player's drawing in ink over a faint copy of the
// creature's picture, its name and its stars. A creature not drawn yet is an empty frame.
// Also the large view of one drawing, which is laid out the same way at another size.
class SketchbookCell : public engine::Component {
  public:
    // How strongly the creature's own picture shows under the ink.
    static constexpr float kPictureAlpha = 0.22f;
    static inline const engine::Color kInk = engine::Color::Hex(0x3A2A4D);

    // Set on the template.
    engine::Handle<engine::Image> frame;
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::MeshGraphic> drawing;
    engine::Handle<engine::Text> name;
    std::array<engine::Handle<engine::Image>, 3> stars;
    float inkWidth = 3;

    // The drawing's strokes (line-frame units, the 512-unit picture centred on the origin)
    // fitted into a square of `side` canvas units.
    static engine::UiMesh DrawingMesh(const SketchbookEntry& entry, float side, float width);

    // Fills the frame; `entry` is null while the creature has not been drawn.
    void Show(const CreatureDb& creature, const SketchbookEntry* entry);
    const std::string& creature() const { return creature_; }
    bool drawn() const { return drawn_; }

  protected:
    void Awake() override;

  private:
    std::string creature_;
    bool drawn_ = false;
    std::shared_ptr<const engine::Sprite> fullStar_;
    std::shared_ptr<const engine::Sprite> emptyStar_;
};
