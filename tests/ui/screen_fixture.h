/*
 * Opens a screen from its template and presses its controls by object name, running a frame after
 * each action so that tests can read the result at once.
 */
#pragma once

#include <string>
#include <vector>

#include "content/screen_templates.h"
#include "engine/asset_root.h"
#include "engine/resources.h"
#include "engine/ui/ui_geometry.h"
#include "game/game_manager.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "support/queued_input.h"
#include "support/screen_world.h"

// A stand-in world with the game state and the screen templates, and pointer and key input
// queued for the next frame. The ad bridge runs without a native side, so videos reward at once.
class ScreenFixture {
  public:
    ScreenWorld env;
    GameManager* state = nullptr;

    explicit ScreenFixture(int level = 1, float coins = 100) {
        previousPlatform_ = AdManager::defaultPlatform;
        // Changed before any object is created, so that all of them start with this platform.
        AdManager::defaultPlatform = ::Platform::NoAD;
        engine::Resources::SetAssetRoot(engine::AssetPath(""));
        env.world.CreateObject("AudioManager").AddComponent<AudioManager>();
        content::RegisterScreenTemplates(env.world);
        pending_.Attach(env.world);
        state = &env.world.CreateObject("GameManager").AddComponent<GameManager>();
        state->level = level;
        state->setCoin(coins);
    }
    // The default platform is static and outlives the fixture, so the old value has to go back for
    // the next test.
    ~ScreenFixture() { AdManager::defaultPlatform = previousPlatform_; }
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    engine::SceneObject& Open(const std::string& path) {
        engine::SceneObject& view = env.world.Instantiate(path, &env.canvas);
        env.Step();
        return view;
    }
    engine::SceneObject* Find(const std::string& name) { return env.world.FindObject(name); }

    // The position is looked up anew on each call, so a release lands where the object is by then.
    // If the object is missing, nothing is queued and no frame runs.
    void Push(engine::PointerPhase phase, int finger, const std::string& name) {
        engine::SceneObject* o = Find(name);
        const auto at = o ? engine::ScreenCenterOf(*o) : std::nullopt;
        ASSERT_TRUE(at) << name << " is not on screen";
        pending_.push_back({phase, finger, *at});
        env.Step();
    }
    // Press and release fall in separate frames, so a tap takes two.
    void Tap(const std::string& name, int finger = 0) {
        Push(engine::PointerPhase::Down, finger, name);
        Push(engine::PointerPhase::Up, finger, name);
    }
    void Key(const std::string& key, bool down) {
        pending_.PushKey(key, down);
        env.Step();
    }

  private:
    ::Platform previousPlatform_;
    QueuedInput pending_;
};
