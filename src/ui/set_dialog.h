#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/ui/toggle.h"
#include "framework/base_dialog.h"

// Music, sound and vibration switches that act on the live flags at once, the language
// dialog, and the user-agreement and privacy-policy pages in the system's browser.
class SetDialog : public BasicDialog {
  public:
    engine::Handle<engine::Toggle> toggleMusic;
    engine::Handle<engine::Toggle> toggleSound;
    engine::Handle<engine::Toggle> toggleVibrate;
    // Set on the template from the game's page settings; empty when they name none.
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;

    void OnToggleMusic();
    void OnToggleSound();
    void OnToggleVibrate();
    void OnBtnLanguace();
    void OnBtnUserAgreement();
    void OnBtnPrivacyPolicy();
    void OnBtnClose();

    // The copy of a local page that shows `language` first ("x.html" -> "x.zh-Hant.html")
    // when the assets hold one; otherwise, and for web addresses, `url` itself.
    static std::string PageForLanguage(const std::string& url, const std::string& language);

  protected:
    // Shows the live flags; it does not call OnOpen.
    void Start() override;

  private:
    void OpenPage(const std::string& url, const char* what);
};
