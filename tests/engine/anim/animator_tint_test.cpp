/*
 * Plays clips with colour tracks on objects that carry a sprite, a quad or an image, and reads
 * back the part's colour. The colour shown is the rest colour times the tint of each playing
 * layer, channel by channel, and Stop brings the rest colour back. A part whose alpha reaches zero
 * is disabled until it shows again. Further tests cover clips without a colour track, objects
 * without a tintable part, and the clip that restarts when an object is shown; the last two sample
 * tracks and clips without an Animator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/world.h"

using engine::AnimationClip;
using engine::Animator;
using engine::Color;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The colour channels differ from each other and from 1, so a tint that replaced the colour or
// mixed up channels would not pass for the product.
const Color kRest{0.8f, 0.6f, 0.4f, 1};

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// Fades out over a second and stays out; the red channel halves at once.
AnimationClip Fade() {
    AnimationClip clip{"Fade", 1, false, {}, {}, {}};
    // Both keys have red 0.5, so that channel stays constant while alpha eases from 1 to 0.
    clip.color.keys = {{0, {0.5f, 1, 1, 1}}, {1, {0.5f, 1, 1, 0}}};
    return clip;
}

// Halves the alpha, whatever the time.
AnimationClip Dim() {
    AnimationClip clip{"Dim", 1, true, {}, {}, {}};
    // One key holds for all times, so the expected factor doesn't depend on how long the clip has
    // run.
    clip.color.keys = {{0, Color::White().WithAlpha(0.5f)}};
    return clip;
}

// Grows from half size over a second; no colour track.
AnimationClip Grow() {
    AnimationClip clip{"Grow", 1, false, {}, {}, {}};
    clip.scale.keys = {{0, {0.5f, 0.5f, 1}}, {1, {1, 1, 1}}};
    return clip;
}

// A tintable part of each kind: how to add it, and how to read and set its colour.
struct Part {
    // Also serves as the object's name and as the trace label of a failing case.
    const char* kind;
    std::function<engine::Component&(engine::SceneObject&)> add;
    std::function<Color(engine::SceneObject&)> color;
    std::function<void(engine::SceneObject&, Color)> setColor;
};

// The sprite and the quad expose a colour field while the image goes through a getter and a
// setter; the functions hide that from the tests. The adders spell out their return type because a
// lambda would otherwise return the component by value.
const Part kParts[] = {
    {"SpriteRenderer",
     [](engine::SceneObject& o) -> engine::Component& {
         return o.AddComponent<engine::SpriteRenderer>();
     },
     [](engine::SceneObject& o) { return o.GetComponent<engine::SpriteRenderer>()->color; },
     [](engine::SceneObject& o, Color c) { o.GetComponent<engine::SpriteRenderer>()->color = c; }},
    {"QuadRenderer",
     [](engine::SceneObject& o) -> engine::Component& {
         return o.AddComponent<engine::QuadRenderer>();
     },
     [](engine::SceneObject& o) { return o.GetComponent<engine::QuadRenderer>()->color; },
     [](engine::SceneObject& o, Color c) { o.GetComponent<engine::QuadRenderer>()->color = c; }},
    {"Image",
     [](engine::SceneObject& o) -> engine::Component& { return o.AddComponent<engine::Image>(); },
     [](engine::SceneObject& o) { return o.GetComponent<engine::Image>()->color(); },
     [](engine::SceneObject& o, Color c) { o.GetComponent<engine::Image>()->SetColor(c); }},
};

class AnimatorTintTest : public testing::Test {
  protected:
    engine::World world;

    // Adds the part before the Animator, so that it is the object's first component, and sets its
    // colour before any clip plays, so that kRest is what the tints multiply.
    engine::SceneObject& Make(const Part& part) {
        engine::SceneObject& o = world.CreateObject(part.kind);
        part.add(o);
        part.setColor(o, kRest);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->clips = {Fade(), Dim(), Grow()};
        o.AddComponent<Animator>().controller = controller;
        return o;
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            world.Step(kFrame);
    }
};

TEST_F(AnimatorTintTest, ColourTracksTintTheRestColourOfEachKindOfPartAndLayersMultiply) {
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.kind);
        engine::SceneObject& o = Make(part);
        Animator& animator = *o.GetComponent<Animator>();
        animator.Play("Fade");
        // Fade starts with red 0.5, and 0.8 * 0.5 is 0.4; the other factors are 1.
        ExpectColor(part.color(o), {0.4f, 0.6f, 0.4f, 1});
        StepSeconds(0.5);
        ExpectColor(part.color(o), {0.4f, 0.6f, 0.4f, 0.5f});
        animator.Play("Dim", 1);
        // The layers' alphas multiply: 0.5 from Fade halfway through, times 0.5 from Dim.
        ExpectColor(part.color(o), {0.4f, 0.6f, 0.4f, 0.25f});
        animator.Stop(0);
        animator.Stop(1);
        ExpectColor(part.color(o), kRest);
    }
}

TEST_F(AnimatorTintTest, AFadedOutPartIsSwitchedOffUntilItsTintShowsAgain) {
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.kind);
        engine::SceneObject& o = Make(part);
        Animator& animator = *o.GetComponent<Animator>();
        // Relies on Make adding the part ahead of the Animator.
        const engine::Component& drawn = *o.components().front();
        animator.Play("Fade");
        // Half a second beyond the clip's end, where it holds its last key with alpha 0.
        StepSeconds(1.5);
        EXPECT_FLOAT_EQ(part.color(o).a, 0);
        EXPECT_FALSE(drawn.isActiveAndEnabled()) << "a clear part costs a draw for nothing";
        // Starting halfway gives alpha 0.5 at once, so the part has to come back on without a step
        // of the world.
        animator.Play("Fade", 0, 0.5f);
        EXPECT_TRUE(drawn.isActiveAndEnabled());
        // Starts at the very end, alpha 0 again, so that Stop is what has to bring the part back.
        animator.Play("Fade", 0, 1);
        animator.Stop();  // the rest colour is opaque again
        EXPECT_TRUE(drawn.isActiveAndEnabled());
        ExpectColor(part.color(o), kRest);
    }
}

TEST_F(AnimatorTintTest, ClipsWithoutAColourTrackLeaveTheColourToOthers) {
    engine::SceneObject& o = Make(kParts[0]);
    Animator& animator = *o.GetComponent<Animator>();
    animator.Play("Grow");
    // Set while Grow is playing: an Animator that wrote the rest colour back on every step would
    // wipe it out.
    o.GetComponent<engine::SpriteRenderer>()->color = Color::Hex(0xFF0000);  // a hit flash, say
    StepSeconds(0.5);
    ExpectColor(o.GetComponent<engine::SpriteRenderer>()->color, Color::Hex(0xFF0000));
}

TEST_F(AnimatorTintTest, TheRestColourIsTakenWithTheRestPose) {
    engine::SceneObject& o = Make(kParts[0]);
    Animator& animator = *o.GetComponent<Animator>();
    animator.Play("Dim");
    animator.Stop();
    o.GetComponent<engine::SpriteRenderer>()->color = Color::Hex(0x00FF00);
    // Makes green the colour that tints multiply from now on; Dim then gives green at alpha 0.5,
    // not kRest at 0.5.
    animator.SetRestPose();
    animator.Play("Dim");
    ExpectColor(o.GetComponent<engine::SpriteRenderer>()->color,
                Color::Hex(0x00FF00).WithAlpha(0.5f));
}

TEST_F(AnimatorTintTest, AnObjectWithoutATintablePartStillMovesAndIgnoresTheColourTrack) {
    engine::SceneObject& o = world.CreateObject("Bare");
    auto controller = std::make_shared<engine::AnimatorController>();
    AnimationClip both = Fade();
    // Joins a scale track to the colour track in one clip, so the run shows that the scale still
    // plays to its end when the tint has nowhere to go.
    both.scale = Grow().scale;
    controller->clips = {both};
    Animator& animator = o.AddComponent<Animator>();
    animator.controller = controller;
    engine::LogCapture log;
    animator.Play("Fade");
    StepSeconds(1.5);
    EXPECT_NEAR(o.localScale().x, 1, 1e-5f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorTintTest, PlayOnEnableRestartsTheClipEachTimeTheObjectIsShown) {
    engine::SceneObject& o = Make(kParts[0]);
    Animator& animator = *o.GetComponent<Animator>();
    animator.playOnEnable = "Grow";
    // The Animator was enabled before playOnEnable was set, so the object has to be hidden and
    // shown for the clip to start.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(animator.currentClipName(), "Grow");
    EXPECT_NEAR(o.localScale().x, 0.5f, 1e-5f);  // posed at once

    StepSeconds(0.5);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-3f);
    // Dim has only a colour track, so the scale checked below still comes from layer 0 alone.
    animator.Play("Dim", 1);
    o.SetActive(false);
    o.SetActive(true);
    // Back from 0.5 to 0, and the scale from its halfway value to the first key's 0.5.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    EXPECT_NEAR(o.localScale().x, 0.5f, 1e-5f);
    EXPECT_EQ(animator.currentClipName(1), "Dim") << "only layer 0 restarts";
}

TEST_F(AnimatorTintTest, WithoutPlayOnEnableShowingAgainKeepsTheClipsTime) {
    engine::SceneObject& o = Make(kParts[0]);
    Animator& animator = *o.GetComponent<Animator>();
    animator.Play("Grow");
    StepSeconds(0.5);
    o.SetActive(false);
    o.SetActive(true);
    // The 30 steps before hiding count for 0.5 of the one-second clip; hiding and showing neither
    // rewinds nor stops it.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTintTest, AnUnknownPlayOnEnableClipLogsItsName) {
    engine::SceneObject& o = Make(kParts[0]);
    Animator& animator = *o.GetComponent<Animator>();
    animator.playOnEnable = "Sparkle";
    // Capturing starts after the name is assigned, so the single line comes from hiding and
    // showing the object.
    engine::LogCapture log;
    o.SetActive(false);
    o.SetActive(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Sparkle"));
    EXPECT_EQ(animator.currentClipCount(), 0);
}

TEST(ColorTrackTest, WhiteWhenEmptyHoldsOutsideItsKeysAndEasesBetween) {
    engine::ColorTrack track;
    // White is the neutral factor, so an empty track leaves a colour unchanged when multiplied in.
    EXPECT_EQ(track.Sample(3), Color::White());
    track.keys = {{1, {0, 0, 0, 1}}, {2, {1, 0, 0, 0}}};
    struct Case {
        float t;
        float red;
        float alpha;
    };
    // The easing matches that of the position tracks: a quarter of the way from key 1 to key 2
    // gives 0.15625, so red is 0.15625 and alpha 1 - 0.15625 = 0.84375.
    for (const Case c :
         {Case{0, 0, 1}, Case{1.5f, 0.5f, 0.5f}, Case{1.25f, 0.15625f, 0.84375f}, Case{5, 1, 0}}) {
        SCOPED_TRACE(c.t);
        const Color v = track.Sample(c.t);
        EXPECT_NEAR(v.r, c.red, 1e-5f);
        EXPECT_NEAR(v.a, c.alpha, 1e-5f);
    }
}

TEST(ColorTrackTest, AClipSamplesItsTintWithItsPose) {
    AnimationClip clip = Fade();
    // With looping on, 1.25 s wraps to 0.25 s. Without it the second sample would hold the last
    // key's alpha of 0.
    clip.loop = true;
    EXPECT_NEAR(clip.Sample(0.25f).tint.a, clip.Sample(1.25f).tint.a, 1e-5f);
    EXPECT_NEAR(clip.Sample(0.5f).tint.r, 0.5f, 1e-5f);
    EXPECT_EQ(Grow().Sample(0.5f).tint, Color::White());
}

}  // namespace
