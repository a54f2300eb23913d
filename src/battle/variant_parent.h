#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

// Shows the one variant of a set of surroundings whose index the game state names, and
// hides the others; refreshed at start and whenever its event is raised.
class VariantParent : public engine::Component {
  public:
    // The variants by index: the holder's children, in child order.
    std::vector<engine::Handle<engine::SceneObject>> list;

    void Refresh();

  protected:
    void Start() override;
    // The game state's index of this set (-1 shows none) and the event that announces it.
    virtual int SelectedIndex() const = 0;
    virtual const std::string& RefreshEvent() const = 0;
};

// The sky backgrounds.
class EnvParent : public VariantParent {
  public:
    static inline engine::Handle<EnvParent> I;

  protected:
    void Awake() override { I = this; }
    int SelectedIndex() const override;
    const std::string& RefreshEvent() const override;
};

// The floors the creatures stand on.
class ArenaParent : public VariantParent {
  public:
    static inline engine::Handle<ArenaParent> I;

  protected:
    void Awake() override { I = this; }
    int SelectedIndex() const override;
    const std::string& RefreshEvent() const override;
};

// The background scenery.
class EnvGroupParent : public VariantParent {
  public:
    static inline engine::Handle<EnvGroupParent> I;

  protected:
    void Awake() override { I = this; }
    int SelectedIndex() const override;
    const std::string& RefreshEvent() const override;
};
