#include "framework/base_dialog.h"

#include <string_view>

#include "framework/dialog_manager.h"

namespace {

engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::SceneObject& child = root.GetChild(i);
        if (child.name() == name)
            return &child;
        if (engine::SceneObject* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void BaseDialog::Close() {
    OnClose();
    if (DialogManager::I)
        DialogManager::I->Close(&gameObject());
}

void BasicDialog::Awake() {
    btnClose = FindDescendant(gameObject(), "BtnClose");
}
