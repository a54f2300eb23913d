#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    const auto r = app::ParseOptions(
        {"--headless", "--seconds", "1.5", "--seed", "42", "--data-dir", "/tmp/d", "--platform",
         "NoAD", "--test-features", "--dump-state", "s.json", "--sdk-answer", "fail"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 1.5);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.platform, "NoAD");
    EXPECT_TRUE(r.options.testFeatures);
    EXPECT_EQ(r.options.dumpState, "s.json");
    EXPECT_FALSE(r.options.sdkAnswerSuccess);
    EXPECT_EQ(app::ParseOptions({"--language", "Chinese(Traditional)"}).options.language,
              "Chinese(Traditional)");
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"}, {"--platform", "Steam"},
        {"--sdk-answer", "x"}, {"--seed", "1.5"},   {"--bogus"},        {"--seconds", "1s"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        EXPECT_NE(app::ParseOptions(args).error, "");
    }
}

TEST(Options, PlatformNamesMapToTheirPlatforms) {
    EXPECT_EQ(app::PlatformNamed("NoAD"), Platform::NoAD);
    EXPECT_EQ(app::PlatformNamed("GooglePlay"), Platform::GooglePlay);
    EXPECT_EQ(app::PlatformNamed("AppStore"), Platform::AppStore);
    EXPECT_EQ(app::PlatformNamed("HMS"), Platform::HMS);
    EXPECT_EQ(app::PlatformNamed("noad"), std::nullopt);
    EXPECT_EQ(app::PlatformNamed(""), std::nullopt);
}

}  // namespace
