/*
 * Fills the card from the canvas's last score and drives its slide and its stars from one clock,
 * elapsed_. Start either hides the card or calls Show, which sets the texts, the colour and the
 * outline mesh once. Update then advances the clock and works out the card's position and the
 * stars afresh from it, until kGoneAt switches the object off. The star timing functions are
 * static and depend on their arguments alone, so they give the same answer for the same moment.
 */
#include "ui/score_card.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "drawing/draw_canvas.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/creature_db.h"
#include "game/creature_display_name.h"
#include "ui/ink_mesh.h"
#include "ui/term_text.h"

namespace {

using engine::Color;
using engine::UiMesh;
using engine::Vec2;

constexpr float kOutlineWidth = 5;
constexpr float kStrokeWidth = 3;

std::string NameOf(const CreatureDb* creature) {
    // A score without a creature still gets a verdict, with a question mark for the name.
    return creature ? CreatureDisplayName(*creature) : "?";
}

}  // namespace

std::string ScoreCard::ScoreText(const DrawScore& score) {
    const std::array<std::string, 3> values{std::to_string(DrawScore::Percent(score.coverage)),
                                            std::to_string(DrawScore::Percent(score.precision)),
                                            std::to_string(DrawScore::Percent(score.required))};
    return TermText("ScoreLine", values);
}

// Tests accepted first and Reached second, as VerdictColor does; the two must keep the same cases
// or the words and their colour disagree.
std::string ScoreCard::VerdictText(const DrawScore& score) {
    const std::array<std::string, 1> name{NameOf(score.summoned)};
    if (!score.accepted)
        return TermText("ScorePoor", name);
    // The test switch keeps any drawing; the card says so rather than praise a poor one.
    return TermText(score.Reached() ? "ScoreGood" : "ScoreTestPass", name);
}

Color ScoreCard::VerdictColor(const DrawScore& score) {
    // Deep enough to read at 4.5 : 1 on the light card.
    if (!score.accepted)
        return Color::Hex(0xB52A26);
    return score.Reached() ? Color::Hex(0x1B7339) : Color::Hex(0x8F5206);
}

UiMesh ScoreCard::OutlineMesh(const DrawScore& score, float side) {
    // Maps the frame, 512 units across, onto the square: a side of 128 gives 0.25, so a point at
    // 256 lands on the edge at 64.
    const float scale = side / (2 * kFrameHalf);
    const auto at = [scale](engine::Vec3 p) {
        // Clamped before scaling, so a stroke that leaves the frame is pressed against the edge
        // instead of running outside the square.
        const auto fit = [](float v) { return std::clamp(v, -kFrameHalf, kFrameHalf); };
        return Vec2{fit(p.x) * scale, fit(p.y) * scale};
    };
    UiMesh mesh;
    // The strokes first, faintly, so the outline's colours lie over them.
    for (const auto& stroke : score.strokes) {
        // A stroke of one point has no segment and would leave no mark without this dot.
        if (stroke.size() == 1)
            InkDot(mesh, at(stroke.front()), kStrokeWidth, kStroke);
        for (std::size_t k = 1; k < stroke.size(); ++k)
            InkSegment(mesh, at(stroke[k - 1]), at(stroke[k]), kStrokeWidth, kStroke);
    }
    // Each outline point owns the halves of its two segments, closing segment included: the
    // colour changes halfway between a covered point and a missed one.
    const std::size_t n = std::min(score.outline.size(), score.covered.size());
    // Reads covered by outline index; the loop stops at the shorter of the two sizes, so i and
    // next are valid in both.
    const auto colour = [&score](std::size_t i) { return score.covered[i] ? kCovered : kMissed; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const Vec2 a = at(score.outline[i]);
        const Vec2 b = at(score.outline[next]);
        const Vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        // Rounds the joint at a only; b is the a of another pass, as the index wraps round.
        InkDot(mesh, a, kOutlineWidth, colour(i));
        InkSegment(mesh, a, middle, kOutlineWidth, colour(i));
        InkSegment(mesh, middle, b, kOutlineWidth, colour(next));
    }
    return mesh;
}

bool ScoreCard::StarFilled(int index, int earned, float elapsed) {
    // The stars are due at about 0.8, 1.1 and 1.4 s. With two earned, index 2 stays empty however
    // long the card shows.
    return index < earned && elapsed >= kFirstStarAt + kStarGap * static_cast<float>(index);
}

float ScoreCard::StarScale(int index, int earned, float elapsed) {
    if (!StarFilled(index, earned, elapsed))
        return 1;
    const float since = elapsed - (kFirstStarAt + kStarGap * static_cast<float>(index));
    // Past the pop the sine would turn negative and shrink the star, so the scale is held at 1.
    // Within it the peak comes halfway, at 0.125 s, with a scale of 1.4.
    if (since >= kPopSeconds)
        return 1;
    // Up and back in one arch.
    return 1 + (kPopScale - 1) * std::sin(3.14159265f * since / kPopSeconds);
}

void ScoreCard::Show(const DrawScore& score) {
    // Kept because PlaceStars runs again on each update, when the score is no longer at hand.
    earned_ = score.stars;
    const std::string font = engine::Localization::Shared().currentFont();
    if (engine::Text* v = verdict.Get()) {
        v->SetFont(font);
        v->SetText(VerdictText(score));
        v->SetColor(VerdictColor(score));
    }
    if (engine::Text* s = scores.Get()) {
        s->SetFont(font);
        s->SetText(ScoreText(score));
    }
    if (engine::MeshGraphic* o = outline.Get()) {
        const engine::RectTransform* rect = o->rectTransform();
        // The shorter side keeps the square inside the rectangle. Without a rectangle the side is
        // 0 and every point falls on the origin.
        o->SetMesh(OutlineMesh(score, rect ? std::min(rect->width(), rect->height()) : 0));
    }
    PlaceStars();
}

void ScoreCard::Awake() {
    openedFrame_ = world().time().frameCount;
    fullStar_ = engine::Resources::LoadSprite("UI/star_full");
    emptyStar_ = engine::Resources::LoadSprite("UI/star_empty");
    // Places the card for time 0 already, before the first Update, instead of leaving it where the
    // template has it.
    Place();
}

// The decision is taken in the frame the battle screen opens; an older one belongs to an
// earlier fight and is not shown again.
void ScoreCard::Start() {
    const DrawCanvas* canvas = DrawCanvas::I.Get();
    // The checks run in this order because the frame can be read only when a score exists. A score
    // from the opening frame itself passes, as the comparison is strict.
    if (!canvas || !canvas->lastScore || canvas->lastScore->frame < openedFrame_) {
        engine::Log::Line("ScoreCard: no drawing was scored for this fight; no card");
        gameObject().SetActive(false);
        return;
    }
    Show(*canvas->lastScore);
}

void ScoreCard::Update() {
    elapsed_ += static_cast<float>(world().time().deltaTime);
    // Returning here leaves the card where the last update put it, since an inactive card needs no
    // placing.
    if (elapsed_ >= kGoneAt) {
        gameObject().SetActive(false);
        return;
    }
    Place();
    PlaceStars();
}

void ScoreCard::PlaceStars() {
    for (std::size_t k = 0; k < stars.size(); ++k) {
        engine::Image* star = stars[k].Get();
        if (!star)
            continue;
        const int index = static_cast<int>(k);
        const bool filled = StarFilled(index, earned_, elapsed_);
        const auto& sprite = filled ? fullStar_ : emptyStar_;
        // This runs on every update while the sprite rarely changes, so it is set only when it
        // differs.
        if (star->sprite() != sprite)
            star->SetSprite(sprite);
        const float scale = StarScale(index, earned_, elapsed_);
        star->gameObject().SetLocalScale({scale, scale, 1});
    }
}

// Down from above the top edge, a hold, and back up: one eased slide each way.
void ScoreCard::Place() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    // This passes 0 at 0.3 s and 1 at 0.65 s, while out passes 0 at 3.65 s and 1 at 4 s, the
    // moment Update hides the card. During the hold it is above 1, so a steady card depends on how
    // ApplyEase treats input outside 0 to 1.
    const float in = (elapsed_ - kShowAt) / kSlideSeconds;
    const float out = (elapsed_ - (kGoneAt - kSlideSeconds)) / kSlideSeconds;
    const float shown = out > 0 ? 1 - engine::ApplyEase(engine::Ease::InQuad, out)
                                : engine::ApplyEase(engine::Ease::OutQuad, in);
    const Vec2 at = rect->anchoredPosition();
    // Only y moves; x stays as laid out. With hiddenY 100 and shownY -20, a shown of 0.5 gives 100
    // - 120 * 0.5 = 40.
    rect->SetAnchoredPosition({at.x, hiddenY + (shownY - hiddenY) * shown});
}
