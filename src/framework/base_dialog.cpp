/*
 * Runs OnClose before the manager removes the dialog; BasicDialog looks up its close button on
 * waking.
 */
#include "framework/base_dialog.h"

#include "framework/dialog_manager.h"
#include "framework/engine_util.h"

void BaseDialog::Close() {
    OnClose();
    if (DialogManager::I)
        DialogManager::I->Close(&gameObject());
}

void BasicDialog::Awake() {
    btnClose = EngineUtil::FindDescendant(gameObject(), "BtnClose");
}
