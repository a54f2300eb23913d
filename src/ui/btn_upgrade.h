#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"

// An upgrade button of the draw screen: buys one level for coins, or for a rewarded video
// while the coins do not reach the price. The two upgrades differ only in the level field.
class BtnUpgrade : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> ad;
    engine::Handle<engine::SceneObject> coin;
    engine::Handle<engine::Text> txtCoin;
    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::SceneObject> txtAd;
    float price = 100;

    void OnBtnClick();
    void Refresh();

    // The price of the next level: 100 coins per level.
    static float PriceFor(float level) { return (level - 1) * 100 + 100; }
    // The price is more than the balance: the level comes for a video (at once where none
    // plays), shown by the video label.
    bool videoMode() const { return txtAd && txtAd->activeSelf(); }

  protected:
    explicit BtnUpgrade(float GameManager::*level) : level_(level) {}
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    float Level() const;
    // Refresh runs every tick: a number is formatted only when it changes.
    static void Put(engine::Text& text, float value, const char* prefix, float& shownValue,
                    std::string& shown);

    float GameManager::*level_;
    float shownLevel_ = -1;
    float shownPrice_ = -1;
    std::string levelText_;
    // The video label's term, looked up once for the label it belongs to.
    engine::Handle<engine::LocalizedText> adTerm_;
    std::string priceText_;
};
