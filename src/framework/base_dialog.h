#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

// The part on every dialog template.
class BaseDialog : public engine::Component {
  public:
    std::string arg;

    virtual void OnOpen() {}
    virtual void OnClose() {}
    // The dialog's own OnClose, then the manager closes it.
    void Close();

  protected:
    void Start() override { OnOpen(); }
};

// The base of the ordinary dialogs: it knows its close button.
class BasicDialog : public BaseDialog {
  public:
    engine::Handle<engine::SceneObject> btnClose;

  protected:
    void Awake() override;
};
