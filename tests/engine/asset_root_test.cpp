#include <gtest/gtest.h>

#include <string>

#include "engine/asset_root.h"
#include "services/test_clips.h"

namespace {

TEST(AssetPath, TheVariableWinsOverTheSourceTree) {
    AssetsVariable set("/opt/inkbrawl/assets");
    EXPECT_EQ(engine::AssetPath("Audio"), "/opt/inkbrawl/assets/Audio");
}

TEST(AssetPath, WithoutTheVariableOrWithItEmptyTheSourceTreeIsUsed) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        AssetsVariable set(value);
        EXPECT_EQ(engine::AssetPath("Audio"), std::string(INKBRAWL_SOURCE_ASSETS) + "/Audio");
    }
}

}  // namespace
