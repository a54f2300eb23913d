#include "ui/set_dialog.h"

#include "engine/browser.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/fw.h"
#include "framework/page_conf.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "ui/open_dialog.h"
#include "ui/term_text.h"

void SetDialog::Start() {
    // Without notifying: a notified "music on" would restart the music that is playing.
    if (engine::Toggle* t = toggleMusic.Get(); t && AudioManager::I)
        t->SetIsOnWithoutNotify(!AudioManager::I->musicMuted());
    if (engine::Toggle* t = toggleSound.Get(); t && AudioManager::I)
        t->SetIsOnWithoutNotify(!AudioManager::I->effectMuted());
    if (engine::Toggle* t = toggleVibrate.Get(); t && DeviceManager::I)
        t->SetIsOnWithoutNotify(DeviceManager::I->vibrateEnable);
}

void SetDialog::OnToggleMusic() {
    if (engine::Toggle* t = toggleMusic.Get(); t && AudioManager::I)
        AudioManager::I->setMusicMuted(!t->isOn());
}

void SetDialog::OnToggleSound() {
    if (engine::Toggle* t = toggleSound.Get(); t && AudioManager::I)
        AudioManager::I->setEffectMuted(!t->isOn());
}

void SetDialog::OnToggleVibrate() {
    if (engine::Toggle* t = toggleVibrate.Get(); t && DeviceManager::I)
        DeviceManager::I->SetVibrateEnable(t->isOn());
}

void SetDialog::OnBtnLanguace() {
    OpenDialog(PageConf::LanguaceDialog);
}

void SetDialog::OnBtnUserAgreement() {
    OpenPage(userAgreementUrl, "user agreement");
}

void SetDialog::OnBtnPrivacyPolicy() {
    OpenPage(privacyPolicyUrl, "privacy policy");
}

void SetDialog::OnBtnClose() {
    Close();
}

namespace {

// Tells the player that the page did not open, and why, in the current language.
void PageNotOpened(const char* reasonTerm) {
    const std::string reason[] = {engine::Localization::Shared().Translate(reasonTerm)};
    Fw::Msg(TermText("PageNotOpened", reason));
}

}  // namespace

void SetDialog::OpenPage(const std::string& url, const char* what) {
    engine::Browser* browser = world().services().browser;
    if (url.empty() || !browser) {
        engine::Log::Line(std::string("SetDialog: no ") + (url.empty() ? "address" : "browser") +
                          " for the " + what + " page");
        PageNotOpened(url.empty() ? "PageNoAddress" : "PageNoBrowser");
        return;
    }
    // The browser has logged why, when it did not open the page.
    switch (browser->Open(url)) {
        case engine::BrowserOutcome::Opened:
            return;
        case engine::BrowserOutcome::Refused:
            PageNotOpened("PageRefused");
            return;
        case engine::BrowserOutcome::Failed:
            PageNotOpened("PageNoBrowser");
            return;
    }
}
