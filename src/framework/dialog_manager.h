#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "framework/dialog_item_db.h"

// Opens dialogs over the current view, each above the earlier ones on a background of its
// own; pops them open and shrinks them away; runs the opener's close action.
class DialogManager : public engine::Component {
  public:
    static inline engine::Handle<DialogManager> I;

    std::vector<DialogItemDb> list;
    std::string BgTemplate;  // resource path of the background template

    void Open(const std::string& url, bool closeOther = false, const std::string& arg = "",
              std::function<void()> closeCallback = nullptr);
    void Close(engine::SceneObject* go);
    void CloseAll();
    bool IsOpen(const std::string& url) const;
    bool IsOpen() const;
    // Closes the topmost open dialog as its close button would (the button's own action,
    // so a reward dialog still pays); false when no dialog is open.
    bool CloseTop();

    static constexpr double kPopSeconds = 0.2;
    static constexpr float kDestroyDelay = 0.23f;

    // The desktop's Escape and the phone's back key.
    static constexpr const char* kBackKeys[] = {"escape", "ac back"};

  protected:
    void Awake() override;
    void Update() override;
};
