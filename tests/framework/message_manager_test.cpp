/*
 * Shows toasts through MessageManager and checks their size, their timing and the reuse of their
 * objects. SetUp registers a small toast template, adds the manager with that template's path and
 * steps once, before a test sends its first message. The tests then look at the manager's child
 * objects, as each toast is one of them.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "framework/fw.h"
#include "framework/message_manager.h"
#include "support/screen_world.h"

namespace {

class MessageManagerTest : public testing::Test {
  protected:
    ScreenWorld env;
    MessageManager* toasts = nullptr;

    void SetUp() override {
        env.world.RegisterTemplate("UI/Common/Toast", [this](engine::SceneObject& root) {
            // This size is only a start value: Msg resizes the toast to fit its text.
            root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 60});
            root.AddComponent<engine::Image>();
            engine::SceneObject& label = env.world.CreateObject("Text", &root);
            label.AddComponent<engine::RectTransform>().Stretch();
            engine::Text& text = label.AddComponent<engine::Text>();
            // The 32 in the expected height below is this font size; the two must change together.
            text.SetFontSize(32);
        });
        toasts = &env.Layer("MessageManager").AddComponent<MessageManager>();
        toasts->msgTemplate = "UI/Common/Toast";
        env.Step();
    }
    // Takes the last child as the newest toast, so at least one toast must have been made before
    // the call.
    engine::SceneObject& Shown() {
        return toasts->gameObject().GetChild(toasts->gameObject().childCount() - 1);
    }
    static engine::Vec2 Size(engine::SceneObject& toast) {
        const auto* rt = toast.GetComponent<engine::RectTransform>();
        return {rt->width(), rt->height()};
    }
    static float PreferredWidth(engine::SceneObject& toast) {
        return toast.GetComponentInChildren<engine::Text>(true)->preferredWidth();
    }
};

TEST_F(MessageManagerTest, ToastIsSizedFromTheRealFontsPreferredWidth) {
    const std::string texts[] = {"Draw something first!", "请先画出你的生物", "",
                                 std::string(120, 'W')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        toasts->Msg(text);
        engine::SceneObject& toast = Shown();
        const float w = PreferredWidth(toast);
        // Text wraps at 650. A preferred width of 1300 gives 2 lines, so the toast is 650 + 10 =
        // 660 wide and 2 * 33 + 10 = 76 high. Empty text still counts as one line and gives 10 by
        // 43.
        const float lines = w <= 650 ? 1 : std::ceil(w / 650);
        EXPECT_FLOAT_EQ(Size(toast).x, std::min(w, 650.0f) + 10);
        EXPECT_FLOAT_EQ(Size(toast).y, lines * (1 + 32) + 10);
        EXPECT_EQ(toast.GetComponent<engine::RectTransform>()->anchoredPosition(),
                  (engine::Vec2{0, 0}));
        if (text.empty()) {
            EXPECT_FLOAT_EQ(w, 0);
            EXPECT_FLOAT_EQ(Size(toast).x, 10);
        } else {
            EXPECT_GT(w, 0);
        }
    }
    EXPECT_GT(PreferredWidth(Shown()), 650);  // the long line really wraps
}

TEST_F(MessageManagerTest, ToastsComeFromThePoolOldestFirst) {
    toasts->Msg("one");
    engine::Handle<engine::SceneObject> first(&Shown());
    // Spaces the toasts out: the second starts 13 frames later, so there is a moment when the
    // first has gone and the second is still up.
    env.Step(13);
    toasts->Msg("two");
    engine::Handle<engine::SceneObject> second(&Shown());
    EXPECT_NE(first, second);
    EXPECT_EQ(first->localScale().x, 1);  // popped in after 0.2 s
    env.StepSeconds(1.3);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    env.StepSeconds(0.5);
    // Both toasts have finished and wait in the pool, so the next message needs no new object.
    EXPECT_EQ(toasts->msgPool.size(), 2u);
    toasts->Msg("three");
    // No new object: the oldest came back with the new text.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->GetComponentInChildren<engine::Text>(true)->text(), "three");
    EXPECT_FALSE(second->activeSelf());
    // Still two children after three messages, which confirms the reuse.
    EXPECT_EQ(toasts->gameObject().childCount(), 2);
}

TEST_F(MessageManagerTest, FwMsgReachesTheManager) {
    Fw::Msg("hint");
    EXPECT_EQ(toasts->gameObject().childCount(), 1);
}

}  // namespace
