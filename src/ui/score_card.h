#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/draw_score.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"
#include "engine/vec.h"

// The card that tells the player how the drawing was judged: as the fight starts it slides
// down from the top of the battle screen with the drawn creature's outline (the parts the
// strokes covered in one colour, the missed ones in another, the strokes faintly beneath),
// the two scores against the pass line and what was summoned, holds, and slides back up.
// It never takes a pointer: every graphic of it lets taps through to the battle buttons.
class ScoreCard : public engine::Component {
  public:
    static constexpr float kShowAt = 0.3f;  // seconds after the screen opens: once it slid in
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kHoldSeconds = 3;
    // When the card has slid away again and hides.
    static constexpr float kGoneAt = kShowAt + kSlideSeconds + kHoldSeconds + kSlideSeconds;

    // The stars fill one after another once the card is in, each with a short pop.
    static constexpr float kFirstStarAt = kShowAt + kSlideSeconds + 0.15f;
    static constexpr float kStarGap = 0.3f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kPopScale = 1.4f;

    // The line-frame square that the outline thumbnail shows (the icon picture's box).
    static constexpr float kFrameHalf = 256;

    static inline const engine::Color kCovered = engine::Color::Hex(0x35B85A);
    static inline const engine::Color kMissed = engine::Color::Hex(0xEF4B46);
    static inline const engine::Color kStroke = engine::Color::Hex(0x3A2A4D, 0.3f);

    // Set on the template: the card's anchored y while shown and while hidden above the top.
    float shownY = 0;
    float hiddenY = 0;
    engine::Handle<engine::MeshGraphic> outline;
    engine::Handle<engine::Text> verdict;
    engine::Handle<engine::Text> scores;
    std::array<engine::Handle<engine::Image>, 3> stars;

    // "Outline 82 % · Precision 91 % · needed 50 %" in the current language.
    static std::string ScoreText(const DrawScore& score);
    // What came of the drawing, naming the creature that fights.
    static std::string VerdictText(const DrawScore& score);
    static engine::Color VerdictColor(const DrawScore& score);
    // The outline and the strokes fitted into a square of `side` units centred on the origin.
    static engine::UiMesh OutlineMesh(const DrawScore& score, float side);
    // Star `index` (from 0) of a drawing that earned `earned`, `elapsed` seconds after the
    // screen opened: whether it shows filled, and its scale (above 1 while it pops).
    static bool StarFilled(int index, int earned, float elapsed);
    static float StarScale(int index, int earned, float elapsed);

    // Fills the card from a decision.
    void Show(const DrawScore& score);
    // Seconds since the screen opened, as the card counts them.
    float elapsed() const { return elapsed_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Place();
    void PlaceStars();

    std::uint64_t openedFrame_ = 0;
    float elapsed_ = 0;
    int earned_ = 0;
    std::shared_ptr<const engine::Sprite> fullStar_;
    std::shared_ptr<const engine::Sprite> emptyStar_;
};
