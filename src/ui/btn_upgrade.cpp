#include "ui/btn_upgrade.h"

#include "framework/number_text.h"
#include "game/unlock_db.h"
#include "services/ad_manager.h"

namespace {
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (o)
        o->SetActive(on);
}
}  // namespace

float BtnUpgrade::Level() const {
    return GameManager::I ? (*GameManager::I).*level_ : 1;
}

void BtnUpgrade::Put(engine::Text& text, float value, const char* prefix, float& shownValue,
                     std::string& shown) {
    if (value != shownValue || shown.empty()) {
        shown = prefix + PlainNumber(value);
        shownValue = value;
    }
    if (text.text() != shown)
        text.SetText(shown);
}

void BtnUpgrade::Refresh() {
    const float level = Level();
    if (txtLevel)
        Put(*txtLevel, level, "Lv", shownLevel_, levelText_);
    price = PriceFor(level);
    const float balance = GameManager::I ? GameManager::I->coin() : 0;
    const bool video = price > balance;
    // Where no video plays the level comes at once: no video mark, and the label says so.
    const AdManager* bridge = AdManager::Existing();
    const bool playsVideo = !bridge || bridge->ad;
    Show(ad, video && playsVideo);
    Show(txtAd, video);
    if (engine::SceneObject* label = txtAd.Get()) {
        engine::LocalizedText* term = adTerm_.Get();
        if (!term || &term->gameObject() != label) {
            term = label->GetComponent<engine::LocalizedText>();
            adTerm_ = term;
        }
        const char* wanted = playsVideo ? "WatchVideo" : "Free";
        if (term && term->term() != wanted)
            term->SetTerm(wanted);
    }
    Show(coin, !video);
    if (txtCoin) {
        txtCoin->gameObject().SetActive(!video);
        if (!video)
            Put(*txtCoin, price, "", shownPrice_, priceText_);
    }
}

void BtnUpgrade::OnBtnClick() {
    if (!GameManager::I)
        return;
    const UnlockDb record =
        videoMode() ? UnlockDb(UnlockType::Ad, 0, 1) : UnlockDb(UnlockType::Coin, 0, price);
    // The answer may come after a video, when this button is long gone: it raises the level
    // of the game state, which outlives every screen.
    engine::Handle<GameManager> state = GameManager::I;
    float GameManager::*level = level_;
    GameManager::I->Unlock(record, [state, level](bool ok) {
        if (ok && state)
            (*state).*level += 1;
    });
}
