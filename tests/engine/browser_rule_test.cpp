// What the browser may be handed: web addresses, and files inside the asset folder only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/browser.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scratch_folder.h"
#include "platform/headless/recording_browser.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An asset folder with pages, a secret next to it, and links leading in and out.
class BrowserRule : public testing::Test {
  protected:
    ScratchFolder scratch;
    fs::path assets;
    // Read before SetUp changes the root, which is shared by the whole process, so TearDown can
    // put it back.
    std::string savedRoot = Resources::assetRoot();

    void SetUp() override {
        // The scratch folder may itself lie behind a link (/tmp often does): compare real paths.
        const fs::path root = fs::canonical(scratch.path());
        assets = root / "assets";
        fs::create_directories(assets / "Pages");
        scratch.Write("assets/Pages/policy.html", "<p>policy</p>");
        scratch.Write("assets/Pages/a page%.html", "<p>odd name</p>");
        scratch.Write("secret.txt", "secret");
        // Shares the text "assets" with the real folder, so comparing paths as plain string
        // prefixes would wrongly count its page as inside.
        fs::create_directories(root / "assets-old");
        scratch.Write("assets-old/page.html", "<p>old</p>");
        // The link's own path lies inside the folder but its target doesn't, so the check has to
        // look at the resolved path.
        fs::create_symlink(root / "secret.txt", assets / "Pages" / "out.html");
        fs::create_symlink(assets / "Pages" / "policy.html", assets / "in.html");
        // Leads from inside the folder to its parent, which puts the secret at
        // assets/up/secret.txt without any ".." in the path.
        fs::create_directory_symlink(root, assets / "up");
        Resources::SetAssetRoot(assets.string());
    }
    void TearDown() override { Resources::SetAssetRoot(savedRoot); }

    // Joins text only and resolves nothing, so "..", "." and links reach the browser as written;
    // an empty argument gives the folder itself with a trailing slash.
    std::string Under(const std::string& relative) const { return (assets / relative).string(); }
};

TEST_F(BrowserRule, FilesInsideTheAssetFolderOpenAsFileUrlsOfTheirRealPath) {
    // The path begins with a slash, which makes three in the URL. It is not escaped here, so the
    // scratch folder's own path may hold only characters that a file URL keeps as they are.
    const std::string policy = "file://" + Under("Pages/policy.html");
    struct Case {
        std::string given;
        std::string opened;
    };
    // Escapes are decoded only in file URLs: %70 there becomes p, while the % in a plain path is
    // part of the name and comes out as %25. The scheme's case and a localhost host make no
    // difference, and web addresses pass through unchanged.
    const Case cases[] = {
        {Under("Pages/policy.html"), policy},
        {"file://" + Under("Pages/policy.html"), policy},
        {"FILE://localhost" + Under("Pages/policy.html"), policy},
        {Under("Pages/../Pages/./policy.html"), policy},
        {"file://" + Under("Pages/%70olicy.html"), policy},
        // A link that stays inside opens what it leads to.
        {Under("in.html"), policy},
        {Under("Pages/a page%.html"), "file://" + Under("Pages/a%20page%25.html")},
        {"https://example.com/privacy.html", "https://example.com/privacy.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // New for each case, so the exact matches below see the output of one Open call.
        LogCapture log;
        RecordingBrowser browser;
        browser.Open(c.given);
        EXPECT_THAT(browser.opened(), testing::ElementsAre(c.opened));
        EXPECT_THAT(log.lines(), testing::ElementsAre("open url " + c.opened));
    }
}

TEST_F(BrowserRule, EverythingElseIsRefusedWithTheReason) {
    struct Case {
        std::string given;
        const char* reason;
    };
    // Decoding comes before the folder check, so %2E%2E counts as ".." and %00 as a control
    // character. The folder itself is refused as outside, whereas Pages, a directory within it,
    // gets as far as the regular-file check.
    const Case cases[] = {
        {(assets.parent_path() / "secret.txt").string(), "outside the game's asset folder"},
        {Under("../secret.txt"), "outside the game's asset folder"},
        {Under("Pages/../../secret.txt"), "outside the game's asset folder"},
        {"file://" + Under("Pages/%2E%2E/%2E%2E/secret.txt"), "outside the game's asset folder"},
        // A sibling whose name merely begins like the folder's.
        {(assets.parent_path() / "assets-old/page.html").string(),
         "outside the game's asset folder"},
        {Under("Pages/out.html"), "outside the game's asset folder"},
        {Under("up/secret.txt"), "outside the game's asset folder"},
        {Under("Pages"), "not a regular file"},
        {Under(""), "outside the game's asset folder"},
        {Under("Pages/missing.html"), "no such file"},
        {"Pages/policy.html", "a relative path"},
        {"", "an empty path"},
        {Under("Pages/policy.html") + "\n--flag", "control characters"},
        {"file://" + Under("Pages/policy.html%00.txt"), "control characters"},
        {"file://" + Under("Pages/policy.html%zz"), "broken %-escape"},
        {"file://" + Under("Pages/policy.html") + "?x=1", "query or a fragment"},
        {"file://example.com" + Under("Pages/policy.html"), "another host"},
        {"file:" + Under("Pages/policy.html"), "without \"//\""},
        {"file://localhost", "without a path"},
        {"javascript:alert(1)", "not an http, https or file address"},
        {"intent://x#Intent;end", "not an http, https or file address"},
        {"ftp://example.com/a", "not an http, https or file address"},
        {"https://", "a web address without a host"},
        {"https://example.com/a b", "a web address without a host, or with blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        LogCapture log;
        RecordingBrowser browser;
        browser.Open(c.given);
        EXPECT_TRUE(browser.opened().empty());
        // Stops before lines()[0] is read from an empty log. The count also shows that an address
        // containing a newline still gives a single entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], testing::StartsWith("refused to open \""));
        EXPECT_THAT(log.lines()[0], testing::HasSubstr(c.reason));
    }
}

TEST_F(BrowserRule, AnAssetFolderThatIsNotThereOpensNoFile) {
    // Passes the root directly, so the global asset root plays no part. The page exists, but
    // without a resolvable folder nothing can be shown to lie inside it.
    const CheckedAddress checked = CheckAddress(Under("Pages/policy.html"), assets / "gone");
    EXPECT_EQ(checked.address, "");
    EXPECT_THAT(checked.refusal, testing::HasSubstr("cannot be resolved"));
}

TEST(FileUrl, EncodesEveryByteButUnreservedOnesAndSlashes) {
    EXPECT_EQ(FileUrlOf("/a/B-c_d.e~f/9"), "file:///a/B-c_d.e~f/9");
    // Encoding works on bytes, not characters: the one three-byte UTF-8 character becomes three
    // escapes. Encoding # and ? keeps them part of the path instead of starting a fragment or a
    // query.
    EXPECT_EQ(FileUrlOf("/x y/%/#?/\xE4\xB8\xAD"), "file:///x%20y/%25/%23%3F/%E4%B8%AD");
}

}  // namespace
}  // namespace engine
