// Every label a player can read on the draw and battle screens stands out from what is drawn
// behind it by at least 4.5 : 1 (the WCAG AA ratio), on every backdrop those screens show.
// Measured from the real offscreen pictures: each label is drawn, then left out, and its ink
// is compared with what shows in its place without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "app/replay_driver.h"
#include "drawing/draw_frame.h"
#include "engine/asset_root.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/dialog_manager.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/queued_input.h"

namespace {

constexpr double kNeeded = 4.5;
// Frames for a new backdrop to show before it is measured.
constexpr int kSettle = 2;

double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
};

// What was measured for one label on one backdrop.
struct Reading {
    const engine::Text* text;
    std::string path;  // the names from the root down to the label's object
    std::string label;
    double ratio;
    double onScene;  // the share of its ink with nothing but the scene behind it
};

// The real game drawn offscreen at 750 x 1334 with its own fonts.
class Screens {
  public:
    Screens()
        : device_(engine::SdlRenderDevice::Offscreen(750, 1334)),
          fonts_([](std::string_view name) { return engine::AssetPath(name); }, device_.get()) {}

    engine::SdlRenderDevice* device() { return device_.get(); }
    engine::SdlFontService* fonts() { return &fonts_; }

    Picture Draw(engine::World& world) {
        app::RenderFrame(world, *device_);
        device_->Present();
        SDL_Surface* s = device_->surface();
        Picture p{s->w, s->h, {}};
        p.rgba.resize(static_cast<std::size_t>(s->w * s->h * 4));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            std::copy(row, row + s->w * 4,
                      p.rgba.begin() + static_cast<std::ptrdiff_t>(y * s->w * 4));
        }
        return p;
    }

    // The scene alone: every graphic of the user interface left out but the plates that
    // captions on the scene carry.
    Picture SceneOnly(engine::World& world) {
        std::vector<engine::Graphic*> hidden;
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
            if (auto* g = o.GetComponent<engine::Graphic>();
                g && g->enabled() && o.name() != "Plate") {
                g->SetEnabled(false);
                hidden.push_back(g);
            }
            for (int i = 0; i < o.childCount(); ++i)
                walk(o.GetChild(i));
        };
        for (const auto& root : world.roots())
            walk(*root);
        Picture p = Draw(world);
        for (engine::Graphic* g : hidden)
            g->SetEnabled(true);
        return p;
    }

    // Every shown label's contrast with what is behind its ink (the tenth percentile over
    // its ink pixels, so a few soft edge pixels do not decide it, a whole word on a bright
    // patch does).
    std::vector<Reading> Measure(engine::World& world) {
        std::vector<engine::Text*> labels;
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
            if (!o.activeInHierarchy())
                return;
            // A drop shadow is the front label's backing, not a text of its own.
            if (auto* t = o.GetComponent<engine::Text>(); t && t->enabled() && !t->text().empty() &&
                                                          o.name() != "Shadow" &&
                                                          t->color().a > 0.5f)
                labels.push_back(t);
            for (int i = 0; i < o.childCount(); ++i)
                walk(o.GetChild(i));
        };
        for (const auto& root : world.roots())
            walk(*root);
        const Picture with = Draw(world);
        const Picture scene = SceneOnly(world);
        std::vector<Reading> readings;
        for (engine::Text* t : labels) {
            const engine::Color c = t->color();
            // An outline is the label's own backing: what shows behind its letters is the
            // ring, so they are left out by drawing them in the ring's colour.
            if (t->outlineWidth() > 0)
                t->SetColor(t->outlineColor());
            else
                t->SetEnabled(false);
            const Picture without = Draw(world);
            t->SetColor(c);
            t->SetEnabled(true);
            const double ink = Luminance(c.r * 255, c.g * 255, c.b * 255);
            std::vector<double> ratios;
            int straight = 0;
            // Within the label's own rectangle: the scene has moving parts of its own.
            const auto rect = engine::ScreenRectOf(t->gameObject());
            if (!rect)
                continue;
            const int x0 = std::max(0, static_cast<int>(rect->x) - 4);
            const int y0 = std::max(0, static_cast<int>(rect->y) - 4);
            const int x1 = std::min(with.width, static_cast<int>(rect->x + rect->w) + 4);
            const int y1 = std::min(with.height, static_cast<int>(rect->y + rect->h) + 4);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* a = with.At(x, y);
                    const std::uint8_t* b = without.At(x, y);
                    const int change =
                        std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                    // Only the glyphs' solid middle: the ink's own colour shows there.
                    if (change < 90)
                        continue;
                    ratios.push_back(Ratio(ink, Luminance(b[0], b[1], b[2])));
                    const std::uint8_t* bare = scene.At(x, y);
                    straight += std::abs(b[0] - bare[0]) + std::abs(b[1] - bare[1]) +
                                            std::abs(b[2] - bare[2]) <
                                        12
                                    ? 1
                                    : 0;
                }
            }
            if (ratios.size() < 20)
                continue;  // nothing of it is drawn on screen
            const double n = static_cast<double>(ratios.size());
            std::sort(ratios.begin(), ratios.end());
            const engine::SceneObject* parent = t->gameObject().parent();
            std::string path = t->gameObject().name();
            for (const engine::SceneObject* o = parent; o; o = o->parent())
                path = o->name() + "/" + path;
            readings.push_back({t, path,
                                (parent ? parent->name() + "/" : "") + t->gameObject().name() +
                                    " \"" + t->text() + "\"",
                                ratios[ratios.size() / 10], straight / n});
        }
        return readings;
    }

  private:
    std::unique_ptr<engine::SdlRenderDevice> device_;
    engine::SdlFontService fonts_;
};

// A backdrop: a sky with an arena, or a whole scene (a group).
struct Backdrop {
    int env, arena, envGroup;
};

std::string Name(const Backdrop& b) {
    std::ostringstream s;
    if (b.envGroup >= 0)
        s << "scene " << b.envGroup;
    else
        s << "sky " << b.env << " arena " << b.arena;
    return s.str();
}

void Show(const Backdrop& b) {
    GameManager& gm = *GameManager::I;
    gm.env = b.env;
    gm.arena = b.arena;
    gm.envGroup = b.envGroup;
    EventManager::Emit(EventConf::RefreshEnv);
    EventManager::Emit(EventConf::RefreshArena);
    EventManager::Emit(EventConf::RefreshEnvGroup);
}

const Backdrop kBackdrops[] = {{0, 0, -1},  {0, 1, -1},  {0, 2, -1},  {1, 0, -1},
                               {1, 1, -1},  {1, 2, -1},  {-1, -1, 0}, {-1, -1, 1},
                               {-1, -1, 2}, {-1, -1, 3}, {-1, -1, 4}, {-1, -1, 5}};

// Readings of the same screen on every backdrop. A label drawn on the scene, straight or on
// a caption's plate (on most backdrops a third of its ink or more has nothing else behind
// it), must stand out on each backdrop. Labels on buttons and cards are named in a table
// of their own (ExpectButtons), since on most backdrops nothing of the scene is behind them.
class Survey {
  public:
    void Add(const std::string& backdrop, std::vector<Reading> readings) {
        ASSERT_FALSE(readings.empty()) << backdrop << ": no label was measured";
        for (Reading& r : readings)
            seen_[r.text].push_back({backdrop, std::move(r)});
    }
    // `captions`: the screen has labels on the scene (the draw screen's captions).
    void Expect(const std::string& screen, bool captions) const {
        int onBackdrop = 0;
        for (const auto& [text, list] : seen_) {
            // On most backdrops: a button that happens to match one scene's colour is not.
            const auto onScene = std::count_if(list.begin(), list.end(), [](const auto& seen) {
                return seen.second.onScene >= 0.3;
            });
            if (2 * onScene <= static_cast<std::ptrdiff_t>(list.size()))
                continue;
            ++onBackdrop;
            for (const auto& [backdrop, r] : list)
                EXPECT_GE(r.ratio, kNeeded) << screen << ", " << backdrop << ": " << r.label;
        }
        if (captions) {
            EXPECT_GT(onBackdrop, 0) << screen << ": no label lies on the backdrop";
        }
    }
    // Labels on the game's buttons (the end of their path) stand out from their button on
    // every backdrop, and each is drawn on every one.
    void ExpectButtons(const std::string& screen, const std::vector<std::string>& buttons,
                       std::size_t backdrops) const {
        for (const std::string& end : buttons) {
            std::size_t found = 0;
            for (const auto& [text, list] : seen_) {
                for (const auto& [backdrop, r] : list) {
                    if (!r.path.ends_with("/" + end))
                        continue;
                    ++found;
                    EXPECT_GE(r.ratio, kNeeded) << screen << ", " << backdrop << ": " << r.label;
                }
            }
            EXPECT_EQ(found, backdrops)
                << screen << ": " << end << " is not measured on every backdrop";
        }
    }

  private:
    std::map<const engine::Text*, std::vector<std::pair<std::string, Reading>>> seen_;
};

app::SessionConfig Config() {
    app::SessionConfig c;
    c.memoryPreferences = true;
    return c;
}

// The game on the offscreen device with queued input.
struct DrawnSession {
    Screens screens;
    QueuedInput input;
    app::GameSession session{Config(), {.renderer = screens.device(), .fonts = screens.fonts()}};

    DrawnSession() {
        input.Attach(session.world());
        session.Boot();
        session.StepSeconds(3);  // loaded, the draw screen slid in
    }
    void Push(engine::PointerPhase phase, engine::Vec2 at) {
        input.push_back({phase, 0, at});
        session.StepFrames(1);
    }
    // A stroke along the top of the card, then Fight.
    bool Fight() {
        const auto frame = DrawFrameOnCanvas();
        if (!frame)
            return false;
        const engine::Vec2 size = engine::ScreenSize(session.world());
        const auto at = [&](float x, float y) {
            return app::CanvasToScreen(
                {frame->originX + x * frame->scale, frame->originY - y * frame->scale}, size);
        };
        Push(engine::PointerPhase::Down, at(-200, 200));
        for (int i = 0; i <= 20; ++i)
            Push(engine::PointerPhase::Move, at(-200.0f + 20.0f * static_cast<float>(i), 200));
        Push(engine::PointerPhase::Up, at(200, 200));
        engine::SceneObject* fight = session.world().FindObject("BtnAttack");
        const auto centre = fight ? engine::ScreenCenterOf(*fight) : std::nullopt;
        if (!centre)
            return false;
        Push(engine::PointerPhase::Down, *centre);
        Push(engine::PointerPhase::Up, *centre);
        return true;
    }
};

TEST(LabelContrast, DrawScreenLabelsStandOutOnEveryBackdrop) {
    // With coins enough the upgrades show their price; without, the video (or free) label.
    struct Case {
        float coins;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {100,
         {"BtnUpgradeSeed/Title/Text", "BtnUpgradeSeed/TxtLevel", "BtnUpgradeSeed/TxtCoin",
          "BtnUpgradeAttack/Title/Text", "BtnUpgradeAttack/TxtLevel", "BtnUpgradeAttack/TxtCoin"}},
        {0, {"BtnUpgradeSeed/TxtAd", "BtnUpgradeAttack/TxtAd"}},
    };
    DrawnSession s;
    ASSERT_TRUE(GameManager::I);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameManager::I->setCoin(c.coins);
        Survey survey;
        for (const Backdrop& b : kBackdrops) {
            Show(b);
            s.session.StepFrames(kSettle);
            survey.Add(Name(b), s.screens.Measure(s.session.world()));
        }
        survey.Expect("draw screen", true);
        survey.ExpectButtons("draw screen", c.buttons, std::size(kBackdrops));
    }
}

TEST(LabelContrast, BattleScreenLabelsStandOutOnEveryBackdrop) {
    // While the score card is shown: the fight's own controls carry no text.
    {
        DrawnSession s;
        ASSERT_TRUE(s.Fight());
        s.session.StepSeconds(1.0);
        ASSERT_EQ(GameManager::I->gameStep, GameStep::Game) << "the fight is on";
        Survey survey;
        for (const Backdrop& b : kBackdrops) {
            Show(b);
            s.session.StepFrames(kSettle);
            survey.Add(Name(b), s.screens.Measure(s.session.world()));
        }
        // Its labels all lie on pictures of their own (buttons, the score card), so this
        // holds any that a change would put on the scene to the same rule.
        survey.Expect("battle screen", false);
        survey.ExpectButtons("battle screen", {"ScoreCard/Verdict", "ScoreCard/Scores"},
                             std::size(kBackdrops));
    }
}

TEST(LabelContrast, DialogButtonLabelsStandOutOnEveryBackdrop) {
    struct Case {
        const char* dialog;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {PageConf::SetDialog,
         {"BtnLanguace/Label/Text", "BtnUserAgreement/Label/Text", "BtnPrivacyPolicy/Label/Text"}},
        {PageConf::WinDialog, {"BtnGet/TxtEarnMult/Text", "BtnClose/TxtEarnOne"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        DrawnSession s;
        DialogManager::I->Open(c.dialog);
        s.session.StepSeconds(1.5);  // opened and settled
        ASSERT_TRUE(DialogManager::I->IsOpen(c.dialog));
        Survey survey;
        for (const Backdrop& b : kBackdrops) {
            Show(b);
            s.session.StepFrames(kSettle);
            survey.Add(Name(b), s.screens.Measure(s.session.world()));
        }
        survey.ExpectButtons(c.dialog, c.buttons, std::size(kBackdrops));
    }
}

}  // namespace
