/*
 * Keeps a list of dialog records, newest last, which the other methods search. Open builds a
 * background and a body and appends their record. Close marks the record closed, shrinks the body
 * away and runs the close action, but leaves the record listed. CloseAll swaps the list out and
 * destroys the objects without the shrink. Neither calls OnClose: that belongs to
 * BaseDialog::Close, which then calls Close here.
 */
#include "framework/dialog_manager.h"

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "framework/base_dialog.h"
#include "framework/engine_util.h"

namespace {

engine::Button* CloseButtonOf(engine::SceneObject& body) {
    if (auto* dialog = body.GetComponent<BasicDialog>()) {
        if (engine::SceneObject* close = dialog->btnClose.Get())
            return close->GetComponent<engine::Button>();
    }
    // Reached when the body has no BasicDialog or its handle is empty, as it is before Awake.
    engine::SceneObject* close = EngineUtil::FindDescendant(body, "BtnClose");
    return close ? close->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void DialogManager::Awake() {
    I = this;
}

void DialogManager::Update() {
    for (const char* key : kBackKeys) {
        if (world().input().GetKeyDown(key)) {
            CloseTop();
            // One dialog per frame, even when both keys go down together.
            return;
        }
    }
}

bool DialogManager::CloseTop() {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->isClosed)
            continue;
        engine::SceneObject* body = it->body.Get();
        if (!body)
            return false;
        engine::Button* button = CloseButtonOf(*body);
        // A missing, disabled or non-interactable button does not block the back key: the dialog
        // is then closed without the button's action.
        if (button && button->isActiveAndEnabled() && button->interactable()) {
            button->onClick.Invoke();
        } else if (auto* dialog = body->GetComponent<BaseDialog>()) {
            dialog->Close();
        } else {
            Close(body);
        }
        return true;
    }
    return false;
}

void DialogManager::Open(const std::string& url, bool closeOther, const std::string& arg,
                         std::function<void()> closeCallback) {
    if (closeOther)
        CloseAll();
    engine::SceneObject& bg = world().Instantiate(BgTemplate, &gameObject());
    engine::SceneObject* body = nullptr;
    try {
        body = &world().Instantiate(url, &gameObject());
    } catch (...) {
        // No dialog behind this path: take the background away again.
        bg.Destroy();
        throw;
    }
    // Instantiate has already woken the body, so its Awake cannot see arg.
    if (auto* dialog = body->GetComponent<BaseDialog>())
        dialog->arg = arg;
    DialogItemDb item;
    item.url = url;
    item.arg = arg;
    item.closeCallback = std::move(closeCallback);
    item.bg = bg;
    item.body = body;
    body->SetLocalScale({0, 1.2f, 0});
    world().tweens().ScaleTo(*body, {1, 1, 1}, kPopSeconds);
    list.push_back(std::move(item));
}

void DialogManager::Close(engine::SceneObject* go) {
    if (!go)
        return;
    // By index, re-reading the size: close actions may open more dialogs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].body.Get() != go)
            continue;
        list[i].isClosed = true;
        // IsOpen(url) compares only the url, so emptying it stops this record from matching its
        // old path.
        list[i].url.clear();
        world().tweens().ScaleTo(*go, {0, 1.2f, 0}, kPopSeconds);
        // kDestroyDelay must stay above kPopSeconds (0.23 against 0.2), or the body vanishes
        // before the shrink ends.
        EngineUtil::DestroyAfter(*go, kDestroyDelay);
        // With the handle cleared, closing the same object again finds no record.
        list[i].body.Reset();
        if (engine::SceneObject* bg = list[i].bg.Get()) {
            bg->Destroy();
            list[i].bg.Reset();
        }
        if (list[i].closeCallback) {
            // Moved to a local first: the action may open a dialog or close all, and either can
            // move or drop list[i] while it runs.
            auto callback = std::move(list[i].closeCallback);
            list[i].closeCallback = nullptr;
            callback();
        }
    }
}

void DialogManager::CloseAll() {
    // The list is taken out first: a close action may open a dialog (or close all again),
    // and what it opens then stays open, after every dialog closed here is gone.
    std::vector<DialogItemDb> closing;
    closing.swap(list);
    for (DialogItemDb& item : closing) {
        // Close has already run this record's action and scheduled its body's destruction.
        if (item.isClosed)
            continue;
        if (engine::SceneObject* bg = item.bg.Get())
            bg->Destroy();
        if (engine::SceneObject* body = item.body.Get())
            body->Destroy();
        if (item.closeCallback) {
            auto callback = std::move(item.closeCallback);
            item.closeCallback = nullptr;
            callback();
        }
    }
}

bool DialogManager::IsOpen(const std::string& url) const {
    for (const auto& item : list) {
        if (item.url == url)
            return true;
    }
    return false;
}

bool DialogManager::IsOpen() const {
    for (const auto& item : list) {
        if (!item.isClosed)
            return true;
    }
    return false;
}
