#include "content/score_card_template.h"

#include <string>

#include "content/screen_view_template.h"
#include "content/ui_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/score_card.h"

namespace content {
namespace {

using engine::Vec2;

// The card's top edge sits below the environment button's row (top 32 to 108) and its
// bottom edge above the boss warning (from 252 down), so neither is covered.
constexpr Vec2 kCardSize{680, 136};
constexpr float kCardTop = -114;
// Inside the panel's inner rim, which runs about 20 units in from its edge.
constexpr float kOutlineSide = 104;
constexpr float kOutlineLeft = 24;
constexpr float kTextLeft = kOutlineLeft + kOutlineSide + 18;  // from the card's left edge
constexpr float kTextRight = 28;
// Three stars at the right end of the scores' line.
constexpr float kStarSide = 34;
constexpr float kStarStep = 38;
constexpr float kStarsWidth = 2 * kStarStep + kStarSide;

engine::Text& Line(engine::SceneObject& card, const char* name, float y, float height, int fontSize,
                   int smallest, float right = kTextRight) {
    engine::SceneObject& o = Child(card, name);
    engine::RectTransform& rect = Rect(o, {0, 0.5f}, {}, {});
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetOffsetMin({kTextLeft, y - height / 2});
    rect.SetOffsetMax({-right, y + height / 2});
    engine::Text& text = Label(o, "", fontSize, engine::Color::Hex(kInk));
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    // A long creature name shrinks the line instead of wrapping it off the card.
    text.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    text.SetBestFit(true);
    text.SetBestFitMinSize(smallest);
    return text;
}

}  // namespace

void BuildScoreCard(engine::SceneObject& parent) {
    engine::SceneObject& card = Child(parent, "ScoreCard");
    Rect(card, kTop, {0, kCardTop - kCardSize.y / 2}, kCardSize);
    Picture(card, "UI/panel").SetRaycastTarget(false);
    ScoreCard& score = card.AddComponent<ScoreCard>();
    score.shownY = kCardTop - kCardSize.y / 2;
    score.hiddenY = kCardSize.y / 2 + 8;  // wholly above the top edge

    engine::SceneObject& outline = Child(card, "Outline");
    Rect(outline, {0, 0.5f}, {kOutlineLeft + kOutlineSide / 2, 0}, {kOutlineSide, kOutlineSide});
    engine::MeshGraphic& mesh = outline.AddComponent<engine::MeshGraphic>();
    mesh.SetRaycastTarget(false);
    score.outline = &mesh;

    score.verdict = &Line(card, "Verdict", 22, 50, 28, 16);
    constexpr float kScoresY = -24;
    score.scores = &Line(card, "Scores", kScoresY, 40, 22, 14, kTextRight + kStarsWidth + 8);
    for (std::size_t k = 0; k < score.stars.size(); ++k) {
        engine::SceneObject& star = Child(card, "Star" + std::to_string(k));
        const float x =
            -kTextRight - kStarsWidth + kStarSide / 2 + kStarStep * static_cast<float>(k);
        Rect(star, {1, 0.5f}, {x, kScoresY}, {kStarSide, kStarSide});
        engine::Image& image = Picture(star, "UI/star_empty");
        image.SetRaycastTarget(false);
        image.SetPreserveAspect(true);
        score.stars[k] = &image;
    }
}

}  // namespace content
