#include "drawing/draw_canvas.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "drawing/shape_match.h"
#include "drawing/sketchbook_store.h"
#include "drawing/star_rating.h"
#include "engine/log.h"
#include "engine/physics/layers.h"
#include "engine/physics/vector_math.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "framework/engine_util.h"
#include "framework/event_conf.h"
#include "framework/fw.h"
#include "framework/number_text.h"
#include "framework/time_util.h"
#include "game/creature_conf.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "game/icon_outline_conf.h"
#include "services/device_manager.h"

namespace {

std::string VecText(engine::Vec3 v) {
    return "(" + ShortFloat(v.x) + ", " + ShortFloat(v.y) + ", " + ShortFloat(v.z) + ")";
}

// A line whose object is gone is skipped, so the result may hold fewer strokes than lineList. The
// order is kept, because the per-point flags of DrawScore run through the strokes in this order.
std::vector<ShapeMatch::Stroke> StrokesOf(
    const std::vector<engine::Handle<engine::LineRenderer>>& lines) {
    std::vector<ShapeMatch::Stroke> strokes;
    for (const auto& line : lines) {
        if (const engine::LineRenderer* l = line.Get())
            strokes.emplace_back(l->positions());
    }
    return strokes;
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

// A line that is gone counts as empty, so callers need no separate check for it.
int PointsOf(const engine::Handle<engine::LineRenderer>& line) {
    const engine::LineRenderer* l = line.Get();
    return l ? l->positionCount() : 0;
}

bool Drawing() {
    return GameManager::I && GameManager::I->gameStep == GameStep::Draw;
}

// Hidden at once, so the stroke is gone from this very frame's picture, not the next one's.
void DropLine(const engine::Handle<engine::LineRenderer>& line) {
    if (engine::LineRenderer* l = line.Get()) {
        l->gameObject().SetActive(false);
        l->gameObject().Destroy();
    }
}

// "匹配度1：count,total,value" (or 2), and the value.
float LoggedScore(const char* label, const ShapeMatch::Score& s) {
    engine::Log::Line(label + std::to_string(s.count) + "," + std::to_string(s.total) + "," +
                      ShortFloat(s.value));
    return s.value;
}

}  // namespace

// Points are summed over all strokes and 11 are needed: strokes of 6 and 5 points pass, two
// strokes of 5 do not. The loop stops as soon as the sum is over 10.
bool DrawCanvas::IsAllowStart() {
    const DrawCanvas* canvas = I.Get();
    if (!canvas || canvas->lineList.empty())
        return false;
    int points = 0;
    for (const auto& line : canvas->lineList) {
        if (const engine::LineRenderer* l = line.Get())
            points += l->positionCount();
        if (points > 10)
            return true;
    }
    return false;
}

// Empty strokes do not count, so a tap that only created a line offers nothing to undo. The test
// matches the one RemoveLastLine makes before it removes anything.
bool DrawCanvas::IsAllowUndo() {
    const DrawCanvas* canvas = I.Get();
    return canvas && Drawing() &&
           std::any_of(canvas->lineList.begin(), canvas->lineList.end(),
                       [](const auto& line) { return PointsOf(line) > 0; });
}

float DrawCanvas::PointToLineSqrDis(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point) {
    return ShapeMatch::PointToLineSqrDis(start, end, point);
}

void DrawCanvas::Awake() {
    I = this;
}

void DrawCanvas::OnEnable() {
    I = this;
}

// The first picture is loaded directly, since a RefreshIcon sent before Listen would not have
// reached this canvas.
void DrawCanvas::Start() {
    Refresh();
    Listen();
}

void DrawCanvas::OnDisable() {
    if (I.Get() == this)
        I.Reset();
}

void DrawCanvas::OnDestroy() {
    // The bus holds this object's address; a canvas of a stage that is gone must not be called.
    refreshListener_.Reset();
    drawListener_.Reset();
    gameListener_.Reset();
}

// The first subscription stands for all three: they are made together and reset together, so a
// second call cannot register the handlers twice.
void DrawCanvas::Listen() {
    if (refreshListener_)
        return;
    refreshListener_ =
        EventSubscription(EventConf::RefreshIcon, EventCallBack<>::Of(this, &DrawCanvas::Refresh));
    drawListener_ =
        EventSubscription(EventConf::DrawStart, EventCallBack<>::Of(this, &DrawCanvas::InDrawView));
    gameListener_ = EventSubscription(EventConf::LevelStart,
                                      EventCallBack<>::Of(this, &DrawCanvas::InGameView));
}

bool DrawCanvas::InputBlocked() const {
    if (!GameManager::I || GameManager::I->gameStep != GameStep::Draw)
        return true;
    const engine::EventSystem* events =
        Fw::eventSystem ? Fw::eventSystem.Get() : engine::EventSystem::current();
    if (events && events->IsPointerOverGameObject(0))
        return true;
    return DialogManager::I && DialogManager::I->IsOpen();
}

// The frame of the press only begins the stroke; points come from later frames in which the button
// is held. A quick tap can therefore leave an empty stroke, which the next BeginStroke takes up
// again.
void DrawCanvas::Update() {
    if (InputBlocked())
        return;
    const engine::Input& input = world().input();
    if (input.GetMouseButtonDown()) {
        // A press off the card starts no stroke, so nothing the player cannot see is drawn.
        if (PointerOnCard())
            BeginStroke();
    } else if (input.GetMouseButton() && isMouseButtonDown)
        ContinueStroke();
    else if (input.GetMouseButtonUp() && isMouseButtonDown)
        isMouseButtonDown = false;
}

void DrawCanvas::BeginStroke() {
    SetShown(guide, false);
    isMouseButtonDown = true;
    const engine::LineRenderer* last = lineList.empty() ? nullptr : lineList.back().Get();
    // An empty last stroke is reused, so a tap that never reached the plane leaves no trail.
    if (!last || last->positionCount() > 0)
        NewStroke();
}

engine::LineRenderer* DrawCanvas::NewStroke() {
    engine::SceneObject& o = world().Instantiate(lingTemplate, lineParent.Get());
    o.SetLocalPosition({});
    o.SetLocalEulerAngles({});
    o.SetLocalScale(engine::Vec3::One());
    engine::LineRenderer* line = o.GetComponent<engine::LineRenderer>();
    if (!line) {
        engine::Log::Line("stroke template \"" + lingTemplate + "\" has no line");
        o.Destroy();
        return nullptr;
    }
    line->SetWidth(GameManager::I->DrawLineWidth);
    // The ink stays on the card (a thick line's edge would show past it).
    if (bg)
        line->clipTo = bg->GetComponent<engine::Renderer>();
    lineList.emplace_back(line);
    return line;
}

// Adds at most one point per call to the last stroke. The ray and hit members are overwritten on
// the way, even when the point is then rejected.
void DrawCanvas::ContinueStroke() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return;
    ray = camera->ScreenPointToRay(world().input().mousePosition());
    if (engine::Log::Takes())
        engine::Log::Line("Origin: " + VecText(ray.origin) + ", Dir: " + VecText(ray.direction));
    hit = CastOnPlane(ray, engine::Layers::MaskOf(engine::Layers::NameToLayer("Draw")));
    // The ink stays on the card, and so do the points that count: past its edge the pen
    // adds nothing until it is back.
    if (!hit || lineList.empty() || !OnCard(hit->point))
        return;
    engine::LineRenderer* stroke = lineList.back().Get();
    if (!stroke)
        return;
    // The hit is brought from world space into the stroke's frame and flattened to z = 0, so small
    // depth differences on the plane enter neither the spacing test below nor the stored points.
    const engine::Vec3 local = stroke->gameObject().worldToLocal().TransformPoint(hit->point);
    const engine::Vec3 candidate{local.x, local.y, 0};
    const GameManager& state = *GameManager::I;
    // Thins out the points of a slow or resting pen. With a spacing of 4, a candidate 3 units from
    // the last point is dropped and one 5 units away is kept; the first point of a stroke has
    // nothing to compare with and passes.
    if (stroke->positionCount() > 0 &&
        (candidate - stroke->positions().back()).Length() < state.DrawLinePointDistance)
        return;
    // Rolled only for a point that passed the spacing test, so a finger held still does not
    // vibrate the device.
    if (engine::Random::Value() < state.DrawLineVibrateRate && DeviceManager::I)
        DeviceManager::I->VibrateShort();
    if (engine::Log::Takes())
        engine::Log::Line("point:" + ShortFloat(candidate.x) + "," + ShortFloat(candidate.y) +
                          ",0");
    stroke->AddPosition(candidate);
}

bool DrawCanvas::OnCard(engine::Vec3 world) const {
    const engine::SceneObject* card = bg.Get();
    const auto* quad = card ? card->GetComponent<engine::QuadRenderer>() : nullptr;
    if (!quad)
        return true;  // a canvas without a card draws on all of its plane
    // The test runs in the card's own frame, so the card may be moved, turned or scaled. The pivot
    // is a fraction of the size: a width of 600 with pivot 0.5 spans -300 to 300, with pivot 0 it
    // spans 0 to 600. Points on the edge count as on the card, and depth is ignored.
    const engine::Vec3 p = card->worldToLocal().TransformPoint(world);
    const float left = -quad->pivot.x * quad->size.x;
    const float bottom = -quad->pivot.y * quad->size.y;
    return p.x >= left && p.x <= left + quad->size.x && p.y >= bottom &&
           p.y <= bottom + quad->size.y;
}

// Casts its own ray and leaves the ray and hit members alone. No camera or no contact with the
// plane counts as off the card; a contact on a canvas without a card counts as on it.
bool DrawCanvas::PointerOnCard() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return false;
    const engine::Ray press = camera->ScreenPointToRay(world().input().mousePosition());
    const auto contact =
        CastOnPlane(press, engine::Layers::MaskOf(engine::Layers::NameToLayer("Draw")));
    return contact && OnCard(contact->point);
}

// The canvas's rays meet its own plane: its colliders are looked up once, not among every
// object of the world at every frame of a stroke. A canvas without one asks the physics.
std::optional<engine::RaycastHit> DrawCanvas::CastOnPlane(const engine::Ray& r,
                                                          engine::LayerMask mask) {
    // One dead handle is enough to look all of them up again, so a replaced collider is picked up
    // at the next cast. A canvas that has no collider repeats the search on each call.
    if (planes_.empty() ||
        std::any_of(planes_.begin(), planes_.end(), [](const auto& h) { return !h; }))
        FindPlanes();
    if (planes_.empty())
        return engine::Physics::Raycast(world(), r, kRayDistance, mask);
    // A direction shorter than about 1e-6 cannot be normalized in a meaningful way, so it meets
    // nothing.
    if (r.direction.SqrMagnitude() < 1e-12f)
        return std::nullopt;
    // With a unit direction the distances are world units, so kRayDistance is a true length and
    // GetPoint(distance) gives the contact point.
    const engine::Ray unit{r.origin, engine::NormalizedOr(r.direction, r.direction)};
    std::optional<engine::RaycastHit> nearest;
    for (const auto& plane : planes_) {
        engine::Collider* c = plane.Get();
        // Activity and layer are tested at each cast rather than in FindPlanes, so a collider
        // switched on, off or to another layer needs no new look-up.
        if (!c || !c->isActiveAndEnabled() ||
            !engine::Layers::Contains(mask, c->gameObject().layer()))
            continue;
        const auto contact = c->Raycast(unit, kRayDistance);
        if (contact && (!nearest || contact->distance < nearest->distance))
            nearest = engine::RaycastHit{unit.GetPoint(contact->distance), contact->normal,
                                         contact->distance, engine::Handle<engine::Collider>(c)};
    }
    return nearest;
}

void DrawCanvas::FindPlanes() {
    planes_.clear();
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        planes_.emplace_back(collider);
}

// The line objects and the handles to them go together; dropping only the objects would leave dead
// entries in lineList.
void DrawCanvas::RemoveAllLine() {
    EngineUtil::RemoveAllChildren(lineParent.Get());
    lineList.clear();
}

// Searches from the back for a stroke with points and removes everything from there on. With
// strokes of 8, 5 and 0 points, the 5 and the 0 go and the 8 stays.
bool DrawCanvas::RemoveLastLine() {
    const auto last = std::find_if(lineList.rbegin(), lineList.rend(),
                                   [](const auto& line) { return PointsOf(line) > 0; });
    if (!Drawing() || last == lineList.rend())
        return false;
    // Read before the lines are dropped, because the log line below still needs the count.
    const int removed = PointsOf(*last);
    // An empty stroke after it (a press that never reached the plane) goes with it: taking
    // back something invisible would look like nothing happened.
    const auto first = std::prev(last.base());
    // base() of a reverse iterator lies one past the element it refers to, hence the step back
    // above: for the stroke at index 1, base() is index 2 and first is index 1. The objects are
    // dropped before erase discards their handles.
    std::for_each(first, lineList.end(), DropLine);
    lineList.erase(first, lineList.end());
    // A pointer still held must not carry on into the stroke before.
    isMouseButtonDown = false;
    int points = 0;
    for (const auto& line : lineList)
        points += PointsOf(line);
    engine::Log::Line("undo stroke of " + std::to_string(removed) + " points (" +
                      std::to_string(lineList.size()) + " left, " + std::to_string(points) +
                      " points)");
    return true;
}

// Old strokes are cleared first, whatever happens next, as they belong to the picture before. Then
// the icon, the outline and, on level 1, the guide are brought up to date.
void DrawCanvas::Refresh() {
    RemoveAllLine();
    if (!GameManager::I) {
        engine::Log::Line("DrawCanvas: no game state, nothing to show");
        return;
    }
    const GameManager& state = *GameManager::I;
    ShowIcon();
    engine::Log::Line(">>>>>>>" + state.icon);
    // GetPath throws before the assignment, so iconOutline keeps pointing at a valid table, at
    // first the empty kNoOutline. It is never null, which the scoring code relies on. The early
    // return also keeps the guide from being shown.
    try {
        iconOutline = &IconOutlineConf::GetPath(state.icon);
    } catch (const std::out_of_range& e) {
        engine::Log::Line(std::string("DrawCanvas: ") + e.what() + "; the previous outline stays");
        return;
    }
    if (state.level == 1)
        SetShown(guide, true);
}

// Touches only the picture, neither strokes nor outline, so it can be called again in the middle
// of a drawing.
void DrawCanvas::ShowIcon() {
    engine::QuadRenderer* picture = icon.Get();
    if (!picture || !GameManager::I)
        return;
    const auto sprite = engine::Resources::LoadSprite("Creature/Icon/" + GameManager::I->icon);
    if (sprite) {
        picture->sprite = *sprite;
        // Native size: one line-frame unit per picture pixel.
        picture->size = {sprite->rect.w, sprite->rect.h};
    } else {
        picture->sprite.reset();
    }
    // Without its picture the quad would be a plain square on the card.
    picture->SetEnabled(sprite != nullptr);
}

// Reverses what InGameView hid and moved, then ends with Refresh, so drawing begins with an empty
// card and the current icon.
void DrawCanvas::InDrawView() {
    SetShown(bg, true);
    SetShown(frame, true);
    if (const engine::QuadRenderer* picture = icon.Get())
        picture->gameObject().SetActive(true);
    gameObject().SetLocalPosition(kDrawViewPosition);
    if (const engine::Camera* camera = mainCamera.Get())
        camera->gameObject().SetActive(true);
    if (hideFightCamera)
        hideFightCamera();
    Refresh();
}

void DrawCanvas::InGameView() {
    SetShown(bg, false);
    SetShown(frame, false);
    if (const engine::QuadRenderer* picture = icon.Get())
        picture->gameObject().SetActive(false);
    gameObject().SetLocalPosition(kGameViewPosition);
    // Must come before startFight: a failed match replaces state.player, and the fight has to
    // start with the creature decided here.
    ApplyMatchDecision();
    if (const engine::Camera* camera = mainCamera.Get())
        camera->gameObject().SetActive(false);
    if (startFight)
        startFight();
    // The strokes stay on screen for a moment after the fight starts.
    const engine::Handle<DrawCanvas> self(this);
    // The callback holds a handle instead of this, because the canvas may be destroyed before the
    // delay is over.
    TimeUtil::SetTimeout(
        [self] {
            if (DrawCanvas* canvas = self.Get())
                canvas->RemoveAllLine();
        },
        1);
}

// How much of the outline the strokes cover; missed parts lower it. Without strokes or game state
// it is 0 and nothing is logged.
float DrawCanvas::GetProgress() const {
    if (lineList.empty() || !GameManager::I)
        return 0;
    return LoggedScore("匹配度1：", ShapeMatch::Coverage(StrokesOf(lineList), *iconOutline,
                                                         GameManager::I->DrawLineCheckDistance));
}

// The counterpart of GetProgress: how much of the drawn ink lies near the outline, so stray
// strokes lower it even when the outline is fully covered.
float DrawCanvas::GetProgress2() const {
    if (lineList.empty() || !GameManager::I)
        return 0;
    return LoggedScore("匹配度2：", ShapeMatch::Precision(StrokesOf(lineList), *iconOutline,
                                                          GameManager::I->DrawLineCheckDistance));
}

// Scores the strokes, decides which creature fights, and keeps the result in lastScore. A drawing
// that is not accepted changes state.player; an accepted one leaves it as it was.
void DrawCanvas::ApplyMatchDecision() {
    if (!GameManager::I)
        return;
    GameManager& state = *GameManager::I;
    // Measured once: the two scores are the counts of the flags the score card shows.
    DrawScore score =
        DrawScore::Measure(StrokesOf(lineList), *iconOutline, state.DrawLineCheckDistance);
    const bool anyStroke = !lineList.empty();
    const float c = anyStroke ? LoggedScore("匹配度1：", ShapeMatch::Count(score.covered)) : 0;
    const float p = anyStroke ? LoggedScore("匹配度2：", ShapeMatch::Count(score.nearPoints)) : 0;
    const float r = ShapeMatch::RequiredMatch(state.level, state.DrawMatch);
    engine::Log::Line("当前关卡：" + std::to_string(state.level) + " , 匹配度 一：" +
                      ShortFloat(c) + " ， 二： " + ShortFloat(p) + " , 系统配置要求的匹配度：" +
                      ShortFloat(r));
    score.frame = world().time().frameCount;
    score.level = state.level;
    score.coverage = c;
    score.precision = p;
    score.required = r;
    score.isPld = state.IsPld;
    score.accepted = ShapeMatch::Accepts(c, p, r, state.IsPld);
    // Reached() reads coverage, precision and required from the score, so they must be filled in
    // before this call. It ignores the test switch, so a drawing accepted only through IsPld is
    // not rated as one that passed.
    score.stars = StarRating::Stars(StrokesOf(lineList), *iconOutline, state.DrawLineCheckDistance,
                                    score.Reached());
    // Stored before the branch below can replace state.player; summoned is stored after it. The
    // two differ when another creature steps in.
    score.drawn = state.player;
    if (!score.accepted) {
        engine::Log::Line("【匹配度不够】");
        std::vector<int> drawn;
        if (state.player)
            drawn.push_back(state.player->Id);
        const int id = CreatureConf::GetRandomId(&drawn);
        // The id serves as an index into the list, and at() throws if it lies outside.
        state.player = &CreatureConf::list.at(static_cast<std::size_t>(id));
    }
    score.summoned = state.player;
    // A drawing with no ink is no drawing to keep.
    if (SketchbookStore* book = SketchbookStore::I.Get(); book && anyStroke)
        book->Record(score);
    // Moved only now, because Record above still reads the score.
    lastScore = std::move(score);
}
