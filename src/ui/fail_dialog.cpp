/*
 * Plays the defeat sound when the dialog starts and gives a short vibration before closing it.
 */
#include "ui/fail_dialog.h"

#include "services/audio_manager.h"
#include "services/device_manager.h"

void FailDialog::Start() {
    if (AudioManager::I)
        AudioManager::I->PlayEffect("失败", false);
}

void FailDialog::OnBtnClose() {
    if (DeviceManager::I)
        DeviceManager::I->VibrateShort();
    Close();
}
