/*
 * Checks how DialogManager opens, stacks and closes dialogs, and when it runs the close action
 * given by the opener. The fixture registers a background and a dialog template, and the dialog,
 * its close button and the openers' actions all write to one journal, so the tests can compare the
 * order of calls. A closed dialog's body shrinks away over several frames, and destroyed objects
 * go only at the end of a frame, so the tests step the world before they check handles. The later
 * tests cover close actions that call back into the manager, the back keys, and a failed open.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework/base_dialog.h"
#include "framework/dialog_manager.h"
#include "support/queued_input.h"
#include "support/screen_world.h"

namespace {

// Notes its OnClose calls, to see the order against the opener's close action.
class NotingDialog : public BasicDialog {
  public:
    std::vector<std::string>* journal = nullptr;
    void OnClose() override {
        if (journal)
            journal->push_back("OnClose");
    }
};

class DialogManagerTest : public testing::Test {
  protected:
    // Declared before the world, because the dialogs hold a pointer to it and are destroyed with
    // the world.
    std::vector<std::string> journal;
    ScreenWorld env;
    QueuedInput keys;
    DialogManager* dialogs = nullptr;

    void SetUp() override {
        env.RegisterPanel("UI/Dialog/Bg", {750, 1334});
        env.world.RegisterTemplate("UI/Dialog/Noting", [this](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({500, 400});
            root.AddComponent<NotingDialog>().journal = &journal;
            engine::SceneObject& close = env.world.CreateObject("BtnClose", &root);
            close.AddComponent<engine::RectTransform>();
            // The button is a child of the dialog's object, so the captured pointer belongs to the
            // same tree as the listener that uses it.
            auto* dialog = root.GetComponent<NotingDialog>();
            close.AddComponent<engine::Button>().onClick.AddListener([this, dialog] {
                // Written before Close, so the journal tells a pressed button from a direct call
                // to Close.
                journal.push_back("BtnClose");
                dialog->Close();
            });
        });
        dialogs = &env.Layer("DialogManager").AddComponent<DialogManager>();
        dialogs->BgTemplate = "UI/Dialog/Bg";
        keys.Attach(env.world);
        // Gives the manager a first frame before a test opens anything.
        env.Step();
    }
    // Refers into the manager's list, so tests copy handles out of it before a call that removes
    // records.
    DialogItemDb& Last() { return dialogs->list.back(); }
    void Open(std::function<void()> closed = nullptr, bool closeOther = false) {
        dialogs->Open("UI/Dialog/Noting", closeOther, "hello", std::move(closed));
    }
};

TEST_F(DialogManagerTest, OpenPopsTheDialogAboveItsBackgroundAndHandsItTheArgument) {
    Open();
    DialogItemDb& item = Last();
    ASSERT_TRUE(item.body);
    ASSERT_TRUE(item.bg);
    EXPECT_GT(item.body->siblingIndex(), item.bg->siblingIndex());
    // No frame has passed yet, so this is the start of the pop: no width and 1.2 times the height.
    // It settles at 1 within the next 0.2 s.
    EXPECT_EQ(item.body->localScale(), (engine::Vec3{0, 1.2f, 0}));
    auto* dialog = item.body->GetComponent<NotingDialog>();
    EXPECT_EQ(dialog->arg, "hello");
    EXPECT_TRUE(dialog->btnClose);
    env.StepSeconds(0.2);
    EXPECT_EQ(item.body->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(dialogs->IsOpen("UI/Dialog/Noting"));
    EXPECT_TRUE(dialogs->IsOpen());
}

TEST_F(DialogManagerTest, CloseRunsOnCloseThenTheOpenersActionAndShrinksAway) {
    Open([&] { journal.push_back("closed"); });
    env.StepSeconds(0.2);
    // Handles read as absent once their object is destroyed, which a raw pointer could not show.
    engine::Handle<engine::SceneObject> body = Last().body;
    engine::Handle<engine::SceneObject> bg = Last().bg;
    body->GetComponent<NotingDialog>()->Close();
    // Both calls happen inside Close itself, before any frame has passed and long before the body
    // is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnClose", "closed"}));
    EXPECT_FALSE(dialogs->IsOpen());
    EXPECT_TRUE(dialogs->IsOpen(""));  // the closed record stays until CloseAll
    env.Step();
    EXPECT_FALSE(bg);
    EXPECT_TRUE(body);  // shrinking for 0.23 s
    // Together with the single frame above, this outlasts the 0.23 s shrink.
    env.StepSeconds(0.25);
    EXPECT_FALSE(body);

    // A second close finds no record: OnClose runs, the action does not.
    journal.clear();
    Open([&] { journal.push_back("closed"); });
    auto* dialog = Last().body->GetComponent<NotingDialog>();
    dialog->Close();
    dialog->Close();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnClose", "closed", "OnClose"}));
}

TEST_F(DialogManagerTest, CloseOtherRemovesTheOpenOnesAtOnceInOpeningOrder) {
    Open([&] { journal.push_back("first"); });
    Open([&] { journal.push_back("second"); });
    engine::Handle<engine::SceneObject> firstBody = dialogs->list[0].body;
    engine::Handle<engine::SceneObject> secondBg = dialogs->list[1].bg;
    Open(nullptr, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));  // no OnClose
    // The two older records leave the list inside Open, and only the third dialog's record is
    // left.
    ASSERT_EQ(dialogs->list.size(), 1u);
    env.Step();
    EXPECT_FALSE(firstBody);
    EXPECT_FALSE(secondBg);
    EXPECT_TRUE(Last().body);
}

TEST_F(DialogManagerTest, ClosingTheUpperDialogLeavesTheLowerOneAlone) {
    Open();
    Open();
    engine::Handle<engine::SceneObject> lower = dialogs->list[0].body;
    engine::Handle<engine::SceneObject> lowerBg = dialogs->list[0].bg;
    dialogs->Close(dialogs->list[1].body.Get());
    // Longer than the shrink, so anything wrongly closed along with the upper dialog would be gone
    // by now.
    env.StepSeconds(0.3);
    EXPECT_TRUE(lower);
    EXPECT_TRUE(lowerBg);
    EXPECT_TRUE(dialogs->IsOpen());
    // A null body is accepted; the test passes as long as the call returns normally.
    dialogs->Close(nullptr);
}

// A close action that opens a dialog, or closes all again, while all are being closed:
// every old dialog goes with its background, and only what the actions opened stays.
TEST_F(DialogManagerTest, CloseActionsThatOpenOrCloseDuringCloseAllLeaveOnlyTheNewDialog) {
    Open([&] { dialogs->Open("UI/Dialog/Noting"); });
    Open([&] {
        journal.push_back("second");
        dialogs->CloseAll();
    });
    // Collected before CloseAll, since the records are gone from the list afterwards.
    std::vector<engine::Handle<engine::SceneObject>> old;
    for (const DialogItemDb& item : dialogs->list) {
        old.push_back(item.body);
        old.push_back(item.bg);
    }
    EXPECT_NO_THROW(dialogs->CloseAll());
    // The action ran once, although its own CloseAll started while the outer one was still closing
    // that dialog.
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    env.Step();
    for (const auto& o : old)
        EXPECT_FALSE(o);
    // The inner CloseAll of the second action took the dialog the first action opened.
    EXPECT_TRUE(dialogs->list.empty());
    EXPECT_FALSE(dialogs->IsOpen());

    // With no inner CloseAll this time, the dialog opened by the close action survives the
    // CloseAll that triggered it.
    Open([&] { dialogs->Open("UI/Dialog/Noting"); });
    dialogs->CloseAll();
    ASSERT_EQ(dialogs->list.size(), 1u);
    EXPECT_TRUE(Last().body);
    EXPECT_TRUE(dialogs->IsOpen("UI/Dialog/Noting"));
}

// The back key presses the topmost dialog's close button, so the dialog's own close action
// runs; with nothing open it does nothing.
TEST_F(DialogManagerTest, TheBackKeyClosesTheTopDialogAsItsCloseButtonWould) {
    for (const char* key : DialogManager::kBackKeys) {
        SCOPED_TRACE(key);
        journal.clear();
        Open([&] { journal.push_back("lower closed"); });
        Open([&] { journal.push_back("upper closed"); });
        keys.PushKey(key, true);
        env.Step();
        // One press reaches only the upper dialog; the lower one stays open until the second
        // press.
        EXPECT_EQ(journal, (std::vector<std::string>{"BtnClose", "OnClose", "upper closed"}));
        EXPECT_TRUE(dialogs->IsOpen());
        // The key is released for a frame, so that the next push is a new press.
        keys.PushKey(key, false);
        env.Step();
        keys.PushKey(key, true);
        env.Step();
        EXPECT_FALSE(dialogs->IsOpen());
        keys.PushKey(key, false);
        env.Step();
        journal.clear();
        keys.PushKey(key, true);
        env.Step();
        EXPECT_TRUE(journal.empty());
        keys.PushKey(key, false);
        env.Step();
        // Removes the records of the closed dialogs, so the next key starts with an empty list.
        dialogs->CloseAll();
    }
}

TEST_F(DialogManagerTest, UnknownDialogPathLeavesNoBackgroundBehind) {
    EXPECT_THROW(dialogs->Open("UI/Dialog/Nowhere"), std::out_of_range);
    // Lets a background that is queued for destruction leave the hierarchy before the children are
    // counted.
    env.Step();
    EXPECT_EQ(dialogs->gameObject().childCount(), 0);
    EXPECT_FALSE(dialogs->IsOpen());
}

}  // namespace
