#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "ui/level_item.h"

// The row of badges of the current block of five levels; filled once, at start.
class LevelShow : public engine::Component {
  public:
    std::vector<engine::Handle<LevelItem>> list;

    // The first level of the block that holds `level` (1 for level 0).
    static int FirstOfBlock(int level);

  protected:
    void Start() override;
};
