/*
 * Keeps at most one object of each set active. Refresh asks the subclass for an index and compares
 * it with each position in list. Start runs it once and then ties it to the subclass's event, so
 * list should be filled before Start.
 */
#include "battle/variant_parent.h"

#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "game/game_manager.h"

void VariantParent::Start() {
    Refresh();
    // Never taken off: the bus drops it once this holder is destroyed with its stage.
    EventManager::On(RefreshEvent(), EventCallBack<>::Of(this, &VariantParent::Refresh));
}

void VariantParent::Refresh() {
    const int selected = SelectedIndex();
    // An index outside the list, such as -1 without a GameManager, hides every variant. An empty
    // entry still keeps its place.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (engine::SceneObject* variant = list[i].Get())
            variant->SetActive(static_cast<int>(i) == selected);
    }
}

int EnvParent::SelectedIndex() const {
    return GameManager::I ? GameManager::I->env : -1;
}

const std::string& EnvParent::RefreshEvent() const {
    return EventConf::RefreshEnv;
}

int ArenaParent::SelectedIndex() const {
    return GameManager::I ? GameManager::I->arena : -1;
}

const std::string& ArenaParent::RefreshEvent() const {
    return EventConf::RefreshArena;
}

int EnvGroupParent::SelectedIndex() const {
    return GameManager::I ? GameManager::I->envGroup : -1;
}

const std::string& EnvGroupParent::RefreshEvent() const {
    return EventConf::RefreshEnvGroup;
}
