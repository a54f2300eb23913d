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

namespace {

using engine::Color;
using engine::UiMesh;
using engine::Vec2;

constexpr float kOutlineWidth = 5;
constexpr float kStrokeWidth = 3;
constexpr int kJoinSides = 8;

// The term with {0}, {1}, ... replaced in order.
std::string Format(const std::string& term, std::span<const std::string> values) {
    std::string text = engine::Localization::Shared().Translate(term);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (auto at = text.find(key); at != std::string::npos;
             at = text.find(key, at + values[i].size()))
            text.replace(at, key.size(), values[i]);
    }
    return text;
}

std::string NameOf(const CreatureDb* creature) {
    return creature ? CreatureDisplayName(*creature) : "?";
}

void Segment(UiMesh& mesh, Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-4f)
        return;
    const Vec2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    const int first = static_cast<int>(mesh.positions.size());
    for (const Vec2 p : {a + n, a - n, b - n, b + n}) {
        mesh.positions.push_back(p);
        mesh.colors.push_back(color);
    }
    for (const int i : {0, 1, 2, 0, 2, 3})
        mesh.indices.push_back(first + i);
}

// A round dot, so the bends of a thick line show no notches.
void Dot(UiMesh& mesh, Vec2 at, float width, Color color) {
    const int centre = static_cast<int>(mesh.positions.size());
    mesh.positions.push_back(at);
    mesh.colors.push_back(color);
    for (int k = 0; k < kJoinSides; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / kJoinSides;
        mesh.positions.push_back(
            {at.x + std::cos(angle) * width * 0.5f, at.y + std::sin(angle) * width * 0.5f});
        mesh.colors.push_back(color);
    }
    for (int k = 0; k < kJoinSides; ++k) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(centre + 1 + k);
        mesh.indices.push_back(centre + 1 + (k + 1) % kJoinSides);
    }
}

}  // namespace

std::string ScoreCard::ScoreText(const DrawScore& score) {
    const std::array<std::string, 3> values{std::to_string(DrawScore::Percent(score.coverage)),
                                            std::to_string(DrawScore::Percent(score.precision)),
                                            std::to_string(DrawScore::Percent(score.required))};
    return Format("ScoreLine", values);
}

std::string ScoreCard::VerdictText(const DrawScore& score) {
    const std::array<std::string, 1> name{NameOf(score.summoned)};
    if (!score.accepted)
        return Format("ScorePoor", name);
    // The test switch keeps any drawing; the card says so rather than praise a poor one.
    return Format(score.Reached() ? "ScoreGood" : "ScoreTestPass", name);
}

Color ScoreCard::VerdictColor(const DrawScore& score) {
    if (!score.accepted)
        return Color::Hex(0xD63A36);
    return score.Reached() ? Color::Hex(0x23944A) : Color::Hex(0xC77A12);
}

UiMesh ScoreCard::OutlineMesh(const DrawScore& score, float side) {
    const float scale = side / (2 * kFrameHalf);
    const auto at = [scale](engine::Vec3 p) {
        const auto fit = [](float v) { return std::clamp(v, -kFrameHalf, kFrameHalf); };
        return Vec2{fit(p.x) * scale, fit(p.y) * scale};
    };
    UiMesh mesh;
    // The strokes first, faintly, so the outline's colours lie over them.
    for (const auto& stroke : score.strokes) {
        if (stroke.size() == 1)
            Dot(mesh, at(stroke.front()), kStrokeWidth, kStroke);
        for (std::size_t k = 1; k < stroke.size(); ++k)
            Segment(mesh, at(stroke[k - 1]), at(stroke[k]), kStrokeWidth, kStroke);
    }
    // Each outline point owns the halves of its two segments, closing segment included: the
    // colour changes halfway between a covered point and a missed one.
    const std::size_t n = std::min(score.outline.size(), score.covered.size());
    const auto colour = [&score](std::size_t i) { return score.covered[i] ? kCovered : kMissed; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const Vec2 a = at(score.outline[i]);
        const Vec2 b = at(score.outline[next]);
        const Vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        Dot(mesh, a, kOutlineWidth, colour(i));
        Segment(mesh, a, middle, kOutlineWidth, colour(i));
        Segment(mesh, middle, b, kOutlineWidth, colour(next));
    }
    return mesh;
}

bool ScoreCard::StarFilled(int index, int earned, float elapsed) {
    return index < earned && elapsed >= kFirstStarAt + kStarGap * static_cast<float>(index);
}

float ScoreCard::StarScale(int index, int earned, float elapsed) {
    if (!StarFilled(index, earned, elapsed))
        return 1;
    const float since = elapsed - (kFirstStarAt + kStarGap * static_cast<float>(index));
    if (since >= kPopSeconds)
        return 1;
    // Up and back in one arch.
    return 1 + (kPopScale - 1) * std::sin(3.14159265f * since / kPopSeconds);
}

void ScoreCard::Show(const DrawScore& score) {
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
        o->SetMesh(OutlineMesh(score, rect ? std::min(rect->width(), rect->height()) : 0));
    }
    PlaceStars();
}

void ScoreCard::Awake() {
    openedFrame_ = world().time().frameCount;
    fullStar_ = engine::Resources::LoadSprite("UI/star_full");
    emptyStar_ = engine::Resources::LoadSprite("UI/star_empty");
    Place();
}

// The decision is taken in the frame the battle screen opens; an older one belongs to an
// earlier fight and is not shown again.
void ScoreCard::Start() {
    const DrawCanvas* canvas = DrawCanvas::I.Get();
    if (!canvas || !canvas->lastScore || canvas->lastScore->frame < openedFrame_) {
        engine::Log::Line("ScoreCard: no drawing was scored for this fight; no card");
        gameObject().SetActive(false);
        return;
    }
    Show(*canvas->lastScore);
}

void ScoreCard::Update() {
    elapsed_ += static_cast<float>(world().time().deltaTime);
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
    const float in = (elapsed_ - kShowAt) / kSlideSeconds;
    const float out = (elapsed_ - (kGoneAt - kSlideSeconds)) / kSlideSeconds;
    const float shown = out > 0 ? 1 - engine::ApplyEase(engine::Ease::InQuad, out)
                                : engine::ApplyEase(engine::Ease::OutQuad, in);
    const Vec2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, hiddenY + (shownY - hiddenY) * shown});
}
