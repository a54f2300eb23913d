/*
 * Checks the ad bridge against a recording SDK: requests go out through the Show methods, and
 * env.Answer plays the native side's reply. A request that reaches the SDK stops the music and
 * raises emitPauseAudio, and the answer that belongs to it lowers the count again; music comes
 * back when the count reaches zero. Answers take effect before env.Answer returns, so the checks
 * follow it directly, while the interstitial gap needs env.StepSeconds to move. An answer must
 * come after its request, since one that finds no request waiting is logged and changes nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/string_util.h"
#include "game/game_manager.h"
#include "services/ad_manager_fixture.h"

namespace {

// The gap is set by the first answer: 20 s, of which 15 s are stepped away, so a second "time"
// request is dropped. An "again" request skips the gap check and stops the music even with 5 s
// left.
TEST_F(AdManagerTest, ATimeInterstitialInsideTheGapDoesNothingButAnAgainOneGoesOut) {
    AdManager& bridge = BootWithMusic();
    bridge.ShowInterstitial("time", "");
    EXPECT_FALSE(MusicPlaying());
    env.Answer("AfterPlayInterstitial", "time");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FLOAT_EQ(bridge._gapInter, 20);

    env.StepSeconds(15);  // 5 s of the gap left
    // The start time is kept because a dropped request must not restart the track either;
    // MusicPlaying() alone would still be true after a restart.
    const double musicStart = LastMusicStart();
    bridge.ShowInterstitial("time", "");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 1);
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_DOUBLE_EQ(LastMusicStart(), musicStart);

    bridge.ShowInterstitial("again", "");
    EXPECT_EQ(Calls().back(), "ShowInterstitial(\"again\")");
    EXPECT_FALSE(MusicPlaying());
}

// The steps stand on both sides of the limit: after 19.9 s the request is still dropped and the
// SDK count stays 1, after 20.1 s it goes out and the count becomes 2. The exact 20 s point is not
// tested.
TEST_F(AdManagerTest, TheGapRunsOutWithGameTime) {
    AdManager& bridge = Boot();
    bridge.ShowInterstitial("time", "");
    env.Answer("AfterPlayInterstitial", "time");
    env.StepSeconds(19.9);
    bridge.ShowInterstitial("time", "");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 1);
    env.StepSeconds(0.2);
    bridge.ShowInterstitial("time", "");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 2);
}

TEST_F(AdManagerTest, BuyingRemoveAdsSavesItHidesTheBannerAndSuppressesInterstitials) {
    AdManager& bridge = BootWithMusic();
    bridge.setIsPayRemoveAd(true);
    // The fallback passed to GetInt is the opposite of the expected value, here and in the later
    // check for 0, so a key that was never written fails the test.
    EXPECT_EQ(env.preferences.GetInt("IsPayRemoveAd", 0), 1);
    EXPECT_EQ(Calls().back(), "CloseBanner()");

    // Moves the clock off the time the music first started, so that a start time equal to now can
    // only come from a restart by the suppressed request.
    env.StepSeconds(1);
    bridge.ShowInterstitial("time", "");
    EXPECT_EQ(env.sdk.CountCalls("ShowInterstitial"), 0);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_DOUBLE_EQ(LastMusicStart(), env.now());  // restarted from its beginning
    EXPECT_FLOAT_EQ(bridge._gapInter, 20);
    EXPECT_EQ(bridge.emitPauseAudio, 0);

    bridge.setIsPayRemoveAd(false);
    EXPECT_EQ(env.preferences.GetInt("IsPayRemoveAd", 1), 0);
    // Still the one call from the purchase: turning the flag off saves 0 but does not close the
    // banner a second time.
    EXPECT_EQ(env.sdk.CountCalls("CloseBanner"), 1);
}

// Pauses are counted, not flagged: two pauses and one resume leave 1 and silence. A resume with
// none open keeps the count at 0 instead of going to -1, which would swallow the next pause, yet
// it still starts the track again.
TEST_F(AdManagerTest, NestedPausesNeedAsManyResumes) {
    AdManager& bridge = BootWithMusic();
    bridge.OnPauseAudio();
    bridge.OnPauseAudio();
    bridge.OnResumeAudio();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(bridge.emitPauseAudio, 1);
    bridge.OnResumeAudio();
    EXPECT_TRUE(MusicPlaying());

    env.StepSeconds(1);
    bridge.OnResumeAudio();  // none open
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_DOUBLE_EQ(LastMusicStart(), env.now());
}

// The track is chosen at resume time from gameStep: "Game" gets the battle music and the other
// three steps tried here get the drawing music. One pause and one resume per case bring the count
// back to zero, so the cases do not affect each other.
TEST_F(AdManagerTest, ResumedMusicFollowsTheGameStep) {
    struct Case {
        const char* step;
        const char* music;
    };
    GameManager& game = env.world.CreateObject("GameManager").AddComponent<GameManager>();
    AdManager& bridge = *AdManager::I();
    for (const Case& c : {Case{"Game", kBattleMusic}, Case{"Draw", kDrawMusic},
                          Case{"End", kDrawMusic}, Case{"Load", kDrawMusic}}) {
        SCOPED_TRACE(c.step);
        game.gameStep = c.step;
        bridge.OnPauseAudio();
        bridge.OnResumeAudio();
        EXPECT_EQ(env.audio.played().back().clip, c.music);
    }
}

TEST_F(AdManagerTest, ResumedMusicIsSilentWhileMusicIsMuted) {
    AdManager& bridge = BootWithMusic();
    audio.setMusicMuted(true);
    // Counting starts catches a track that is started and then silenced, which MusicPlaying()
    // alone could miss.
    const std::size_t starts = env.audio.playCount();
    bridge.OnPauseAudio();
    bridge.OnResumeAudio();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(env.audio.playCount(), starts);
}

// The status is compared whole and with case, so "success&x" pays nothing here, although a payment
// answer of that shape would count as a success. The music resumes whatever the status says.
TEST_F(AdManagerTest, AVideoAnswerPaysOnlyOnSuccessAndAlwaysResumesTheMusic) {
    struct Case {
        const char* status;
        int rewards;
    };
    AdManager& bridge = BootWithMusic();
    for (const Case& c : {Case{"success", 1}, Case{"fail", 0}, Case{"", 0}, Case{"Success", 0},
                          Case{"success&x", 0}}) {
        SCOPED_TRACE(c.status);
        int rewards = 0;
        bridge.ShowVideo([&] { ++rewards; }, "");
        EXPECT_EQ(Calls().back(), "ShowVideo()");
        EXPECT_FALSE(MusicPlaying());
        env.Answer("AfterPlayVideo", c.status);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_TRUE(MusicPlaying());
        EXPECT_TRUE(log.Contains(std::string("【AdManager】AfterPlayVideo") + c.status));
    }
}

TEST_F(AdManagerTest, AReplayedVideoAnswerPaysOnce) {
    AdManager& bridge = BootWithMusic();
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; }, "");
    env.Answer("AfterPlayVideo", "success");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("no video is waiting"));

    // An interstitial that opens meanwhile keeps its pause: the stray answer resumes nothing.
    bridge.ShowInterstitial("again", "");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(bridge.emitPauseAudio, 1);
    EXPECT_FALSE(MusicPlaying());

    // The interstitial is still open, so this video is a second pause. The reward of 10 tells the
    // callbacks apart: 1 + 10 = 11, while running the first one again in its place would give 2.
    bridge.ShowVideo([&] { rewards += 10; }, "");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(rewards, 11);
}

// An interstitial answer nobody asked for resumes nothing: not the music paused under a
// video, and it starts no gap.
TEST_F(AdManagerTest, AStrayInterstitialAnswerIsIgnored) {
    AdManager& bridge = BootWithMusic();
    env.Answer("AfterPlayInterstitial", "time");
    EXPECT_TRUE(log.Contains("no interstitial is waiting"));
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_FLOAT_EQ(bridge._gapInter, 0);

    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; }, "");
    // The count is 1 because of the video, so a pause being open is not enough: the answer must
    // match a waiting request of its own kind.
    env.Answer("AfterPlayInterstitial", "time");
    EXPECT_EQ(bridge.emitPauseAudio, 1);
    EXPECT_FALSE(MusicPlaying()) << "still under the video";
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(MusicPlaying());

    bridge.ShowInterstitial("again", "");
    env.Answer("AfterPlayInterstitial", "again");
    env.Answer("AfterPlayInterstitial", "again");
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(MusicPlaying());
}

// A call that never reached the SDK (a missing method, a Java exception) gets no answer: the
// music must not wait for one, a payment is reported failed, and a late answer pays nothing.
TEST_F(AdManagerTest, ACallThatNeverReachedTheSdkLeavesNothingPaused) {
    AdManager& bridge = BootWithMusic();
    for (const char* method : {"ShowInterstitial", "ShowVideo", "ShowPay"})
        env.sdk.SetCallFails(method);
    bridge.ShowInterstitial("again", "");
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; }, "");
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    // Holds every result in order, so comparing with {false} shows that the callback ran exactly
    // once, and before ShowPay returned.
    std::vector<bool> paid;
    bridge.ShowPay([&](bool ok) { paid.push_back(ok); });
    EXPECT_EQ(paid, (std::vector<bool>{false}));
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(MusicPlaying());
    // The failed calls left no request behind, so these late successes find nothing to pay or
    // resume and the count does not drop below zero.
    env.Answer("AfterPlayVideo", "success");
    env.Answer("AfterPay", "success");
    env.Answer("AfterPlayInterstitial", "again");
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(bridge.emitPauseAudio, 0);
}

// A failure uses up the request just as a success does, so the later success has no callback left
// to run.
TEST_F(AdManagerTest, AFailedVideoIsNotTurnedIntoARewardByALaterSuccess) {
    AdManager& bridge = BootWithMusic();
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; }, "");
    env.Answer("AfterPlayVideo", "fail");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(MusicPlaying());
}

// Pauses add up but the reward callback has a single slot. The count goes 2, 1, 0 over the two
// answers, while the second request's callback replaces the first and runs once in total.
TEST_F(AdManagerTest, TwoVideosAskedBeforeAnyAnswerResumeTheMusicAfterBothAnswers) {
    AdManager& bridge = BootWithMusic();
    int first = 0;
    int second = 0;
    bridge.ShowVideo([&] { ++first; }, "");
    bridge.ShowVideo([&] { ++second; }, "");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_FALSE(MusicPlaying());
    env.Answer("AfterPlayVideo", "success");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_EQ(first, 0);  // replaced before it could run
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, AnUnlockPaidByVideoCreditsOnceWhenTheAnswerIsReplayed) {
    GameManager& game = env.world.CreateObject("GameManager").AddComponent<GameManager>();
    int granted = 0;
    // The unlock is paid through the same video request, so its protection against replays comes
    // from the bridge. Only an ok result is counted as granted.
    game.Unlock(UnlockDb("Ad", 0, 1), [&](bool ok) { granted += ok ? 1 : 0; });
    env.Answer("AfterPlayVideo", "success");
    env.Answer("AfterPlayVideo", "success");
    EXPECT_EQ(granted, 1);
}

// No answer will come on this platform, so the reward runs inside the call, with no SDK request
// and no pause left open.
TEST_F(AdManagerTest, WithAdsOffAVideoRewardsBeforeShowVideoReturns) {
    AdManager& bridge = BootWithMusic(Platform::NoAD);
    int rewards = 0;
    bridge.ShowVideo([&] { ++rewards; }, "");
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_EQ(env.sdk.CountCalls("ShowVideo"), 0);
}

TEST_F(AdManagerTest, ShowPaySendsTheProductWithAFreshOrderAndStopsTheMusic) {
    AdManager& bridge = BootWithMusic();
    bridge.ShowPay([](bool) {});
    const std::string first = bridge._order;
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of(StringUtil::alphabet), std::string::npos);
    EXPECT_EQ(Calls().back(), "ShowPay(\"pay_ads\", \"" + first + "\")");
    EXPECT_TRUE(log.Contains("【AdManager】ShowPay|" + first));
    EXPECT_FALSE(MusicPlaying());

    // Closes the first payment before the next one is opened; the second order must differ from
    // the first all the same.
    env.Answer("AfterPay", "fail");
    bridge.ShowPay([](bool) {});
    EXPECT_NE(bridge._order, first);
}

// The answer is cut at the first "&" and only the part before it is compared:
// "success&GPA.1&tok3n" gives "success" and is paid, "fail&success" gives "fail", and "&success"
// gives an empty field and fails.
TEST_F(AdManagerTest, APaymentIsDecidedByItsFirstFieldAlone) {
    struct Case {
        const char* answer;
        bool result;
    };
    AdManager& bridge = BootWithMusic();
    for (const Case& c :
         {Case{"success", true}, Case{"success&GPA.1&tok3n", true}, Case{"fail&success", false},
          Case{"&success", false}, Case{"", false}, Case{"Success", false}}) {
        SCOPED_TRACE(c.answer);
        const int eventsBefore = env.sdk.CountCalls("LogEvent");
        int answers = 0;
        // Starts as the opposite of the expected result, so the check passes only if the callback
        // really wrote it.
        bool result = !c.result;
        bridge.ShowPay([&](bool ok) {
            ++answers;
            result = ok;
        });
        env.Answer("AfterPay", c.answer);
        env.Answer("AfterPay", "success");  // a replay is not a second purchase
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.result);
        // One event for a paid case and none for a failed one; the replayed success above adds no
        // event either.
        EXPECT_EQ(env.sdk.CountCalls("LogEvent"), eventsBefore + (c.result ? 1 : 0));
        if (c.result) {
            EXPECT_EQ(Calls().back(), "LogEvent(\"payment_success\")");
        }
        EXPECT_TRUE(MusicPlaying());
        EXPECT_EQ(bridge.emitPauseAudio, 0);
    }
    EXPECT_TRUE(log.Contains("【AdManager】AfterPay|success|"));
    EXPECT_FALSE(log.Contains("tok3n"));  // later fields may be purchase tokens
}

// The counterpart of the video case with ads off: a reward is given there, but a purchase is
// refused here, with false passed to the callback before ShowPay returns. The SDK record is empty
// even after the boot.
TEST_F(AdManagerTest, WithoutABridgeObjectAPaymentFailsAtOnceAndTheMusicPlaysOn) {
    AdManager& bridge = BootWithMusic(Platform::NoAD);
    int answers = 0;
    bool result = true;
    bridge.ShowPay([&](bool ok) {
        ++answers;
        result = ok;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(bridge.emitPauseAudio, 0);
    EXPECT_TRUE(env.sdk.calls().empty());
}

}  // namespace
