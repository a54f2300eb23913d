/*
 * Checks which root AssetPath puts before a name: the one from the variable, or the source tree's.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_root.h"
#include "engine/scratch_folder.h"
#include "services/test_clips.h"

namespace {

TEST(AssetPath, TheVariableWinsOverTheSourceTree) {
    // Only the path's text is built; nothing is read there.
    ScratchFolder folder;
    const std::string root = folder.path().string();
    AssetsVariable set(root.c_str());
    EXPECT_EQ(engine::AssetPath("Audio"), root + "/Audio");
}

TEST(AssetPath, WithoutTheVariableOrWithItEmptyTheSourceTreeIsUsed) {
    // Null stands for a variable that isn't set. The cast gives both list elements one type, which
    // the loop needs to deduce it.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        AssetsVariable set(value);
        EXPECT_EQ(engine::AssetPath("Audio"), std::string(INKBRAWL_SOURCE_ASSETS) + "/Audio");
    }
}

}  // namespace
