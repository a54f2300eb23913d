/*
 * Connects the settings screen to the audio manager, the device manager, the language dialog and
 * the browser. Start copies the live flags into the toggles and the OnToggle methods copy the
 * toggles back; each copy is skipped when its toggle or manager is absent. Both page buttons go
 * through OpenPage, which picks the copy for the current language, opens it and shows a message
 * when that does not work.
 */
#include "ui/set_dialog.h"

#include <filesystem>
#include <string_view>
#include <system_error>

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
    // Taken as it stands, while the two above are negated: the device manager holds an enabled
    // flag, the audio manager muted ones.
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

// The suffix of the page copies that show a language first (tools/assets/media/make_pages.py).
const char* PageSuffix(const std::string& language) {
    if (language == "Chinese(Simplified)")
        return ".zh-Hans";
    if (language == "Chinese(Traditional)")
        return ".zh-Hant";
    // Other languages, English included, get no suffix, and PageForLanguage then returns the
    // address unchanged.
    return nullptr;
}

// Tells the player that the page did not open, and why, in the current language.
void PageNotOpened(const char* reasonTerm) {
    // An array of one, since TermText takes a list of values. The reason is translated by itself
    // first and then set into the translated message.
    const std::string reason[] = {engine::Localization::Shared().Translate(reasonTerm)};
    Fw::Msg(TermText("PageNotOpened", reason));
}

}  // namespace

std::string SetDialog::PageForLanguage(const std::string& url, const std::string& language) {
    const char* suffix = PageSuffix(language);
    constexpr std::string_view kHtml = ".html";
    // The length is tested before the subtraction: sizes are unsigned, so an address shorter than
    // five characters would wrap round to a huge position.
    if (!suffix || engine::IsWebAddress(url) || url.size() < kHtml.size() ||
        url.compare(url.size() - kHtml.size(), kHtml.size(), kHtml) != 0)
        return url;
    // Puts the suffix before the extension: "page.html" has 9 characters, the first 4 are kept,
    // and the result is "page.zh-Hans.html".
    const std::string copy = url.substr(0, url.size() - kHtml.size()) + suffix + ".html";
    std::error_code ec;
    // With an error code this call reports trouble without throwing, so a path that cannot be
    // examined counts as absent and the original page is used.
    return std::filesystem::is_regular_file(copy, ec) ? copy : url;
}

void SetDialog::OpenPage(const std::string& url, const char* what) {
    engine::Browser* browser = world().services().browser;
    // When both are missing, the empty address is the one reported; the log line and the message
    // test it the same way, so they agree.
    if (url.empty() || !browser) {
        engine::Log::Line(std::string("SetDialog: no ") + (url.empty() ? "address" : "browser") +
                          " for the " + what + " page");
        PageNotOpened(url.empty() ? "PageNoAddress" : "PageNoBrowser");
        return;
    }
    // The browser has logged why, when it did not open the page.
    switch (browser->Open(PageForLanguage(url, engine::Localization::Shared().currentLanguage()))) {
        case engine::BrowserOutcome::Opened:
            return;
        case engine::BrowserOutcome::Refused:
            PageNotOpened("PageRefused");
            return;
        // To the player a browser that failed reads the same as having none; only a refusal has a
        // message of its own.
        case engine::BrowserOutcome::Failed:
            PageNotOpened("PageNoBrowser");
            return;
    }
}
