/*
 * Checks that AssetPath takes its folder from an environment variable when that is set and not
 * empty, and from the source tree otherwise.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "services/asset_root.h"

namespace {

// Sets or clears INKBRAWL_ASSETS for one test and puts the old value back.
class AssetsVariable {
  public:
    // Null clears the variable, while an empty string leaves it set but empty.
    explicit AssetsVariable(const char* value) {
        if (const char* old = std::getenv(kName))
            old_ = old;
        if (value) {
            setenv(kName, value, 1);
        } else {
            unsetenv(kName);
        }
    }
    ~AssetsVariable() {
        if (old_) {
            setenv(kName, old_->c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;

  private:
    static constexpr const char* kName = "INKBRAWL_ASSETS";
    // Empty when the variable was not set before, so the destructor clears it again instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST(AssetPath, TheVariableWinsOverTheSourceTree) {
    AssetsVariable set("/opt/inkbrawl/assets");
    EXPECT_EQ(AssetPath("Audio"), "/opt/inkbrawl/assets/Audio");
}

TEST(AssetPath, WithoutTheVariableOrWithItEmptyTheSourceTreeIsUsed) {
    // The cast gives both list entries one type, which the loop needs.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        AssetsVariable set(value);
        EXPECT_EQ(AssetPath("Audio"), std::string(INKBRAWL_SOURCE_ASSETS) + "/Audio");
    }
}

}  // namespace
