#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One level badge: a check mark when passed, highlighted when current, a boss picture on
// every fifth level; the boss picture of the current level sits in the highlight's ring.
class LevelItem : public engine::Component {
  public:
    engine::Handle<engine::Text> text;
    engine::Handle<engine::SceneObject> check;
    engine::Handle<engine::Image> bg;
    std::shared_ptr<const engine::Sprite> normalSprite;
    std::shared_ptr<const engine::Sprite> selectSprite;
    std::shared_ptr<const engine::Sprite> bossSprite;
    // Drawn behind the boss picture only when the boss level is the current one (a boss
    // badge otherwise never shows the player where they stand).
    engine::Handle<engine::SceneObject> currentMark;

    void Refresh(int level);
};
