/*
 * Sets a badge's parts by comparing its level with the game's current one, taken as 1 when there
 * is no game manager. Multiples of five take the boss branch, which shows neither number nor check
 * mark, even when passed.
 */
#include "ui/level_item.h"

#include <string>

#include "engine/scene_object.h"
#include "game/game_manager.h"

void LevelItem::Refresh(int level) {
    const int current = GameManager::I ? GameManager::I->level : 1;
    engine::SceneObject* textObject = text ? &text->gameObject() : nullptr;
    if (level % 5 != 0) {
        // With the current level at 7, level 6 shows the check mark, 7 its number on selectSprite
        // and 8 its number on normalSprite.
        const bool passed = level < current;
        if (textObject)
            textObject->SetActive(!passed);
        if (!passed && text)
            text->SetText(std::to_string(level));
        if (check)
            check->SetActive(passed);
        if (bg)
            bg->SetSprite(level == current ? selectSprite : normalSprite);
    } else {
        if (textObject)
            textObject->SetActive(false);
        if (check)
            check->SetActive(false);
        if (bg)
            bg->SetSprite(bossSprite);
    }
    if (currentMark)
        currentMark->SetActive(level % 5 == 0 && level == current);
    // Comes after the sprite is chosen, since the native size is that of the sprite.
    if (bg)
        bg->SetNativeSize();
}
