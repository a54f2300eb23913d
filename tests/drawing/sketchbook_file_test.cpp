/*
 * Runs the sketchbook's file handling against real scratch folders, with a new SketchbookFile
 * standing for each start of the game. Constructing one reads the file, and the flag passed with
 * the folder says whether this copy owns it. An owner may set a bad file aside, clear leftovers
 * and save; a copy that does not own the folder may only read. The tests check the returned book
 * and also the names and bytes left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/sketchbook_file.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The smallest book worth saving: one creature with a single two-point stroke. Its values must
// stay within what Offer accepts, or the book would be empty and the tests that count entries
// would fail.
Sketchbook OneDrawing(const std::string& creature = "Pig") {
    SketchbookEntry e;
    e.creature = creature;
    e.level = 1;
    e.stars = 2;
    e.coverage = 1;
    e.precision = 0.9f;
    e.strokes = {{{0, 0}, {10, 10}}};
    Sketchbook book;
    book.Offer(e);
    return book;
}

struct UnusableCase {
    const char* name;
    std::string bytes;
    const char* line;
};

// Whatever is wrong with the file, its bytes survive beside it and the book starts empty; the
// first save then writes a whole new file.
TEST(SketchbookFile, AFileThatIsNotUnderstoodIsKeptAsideByteForByte) {
    // The explicit length makes the NUL byte part of the first file; built from the bare literal,
    // the string would end before it. The last file is one byte over the limit, so it is refused
    // for its size.
    const UnusableCase cases[] = {
        {"damaged", std::string("{\"version\":1,\"drawings\":[{\"creat\0\xff", 33),
         "is not a JSON"},
        {"not ours", R"({"version":7,"drawings":[]})", "is not version 1"},
        {"too large", std::string(SketchbookFile::kMaxFileBytes + 1, ' '), "is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        ScratchFolder folder;
        folder.Write(SketchbookFile::kFileName, c.bytes);
        SketchbookFile file(folder.path(), true);
        EXPECT_TRUE(file.loaded().entries().empty());
        EXPECT_GE(log.Find(c.line), 0);
        EXPECT_GE(log.Find("the file is kept as sketchbook.json.damaged-1"), 0);
        EXPECT_EQ(folder.Read("sketchbook.json.damaged-1"), c.bytes);
        // An empty book took its place: the next start keeps nothing aside a second time.
        std::string emptyWhy;
        const auto empty = Sketchbook::Parse(folder.Read(SketchbookFile::kFileName), emptyWhy);
        ASSERT_TRUE(empty) << emptyWhy;
        EXPECT_TRUE(empty->entries().empty());
        // A second start on the same folder, run before the check for damaged-2: had the first
        // start left the bad file in place, this one would set it aside again.
        EXPECT_TRUE(SketchbookFile(folder.path(), true).loaded().entries().empty());
        EXPECT_FALSE(folder.Has("sketchbook.json.damaged-2"));
        ASSERT_TRUE(file.Save(OneDrawing()));
        EXPECT_EQ(folder.Read("sketchbook.json.damaged-1"), c.bytes) << "the copy stays";
        std::string why;
        EXPECT_TRUE(Sketchbook::Parse(folder.Read(SketchbookFile::kFileName), why)) << why;
    }
}

// The inner scope destroys the first object before the next start, so the two entries can only
// come from disk. The second save holds Pig and Bat and replaces the file that held Pig alone.
TEST(SketchbookFile, SavesWholeFilesThatTheNextStartReads) {
    ScratchFolder folder;
    {
        SketchbookFile first(folder.path(), true);
        EXPECT_TRUE(first.loaded().entries().empty()) << "no file yet";
        ASSERT_TRUE(first.Save(OneDrawing("Pig")));
        Sketchbook two = OneDrawing("Pig");
        // The temporary book lives until the end of this statement, so the reference to its entry
        // is valid while Offer runs.
        two.Offer(OneDrawing("Bat").entries().at("Bat"));
        ASSERT_TRUE(first.Save(two));
    }
    // A temporary file a killed write left behind goes at the next start.
    folder.Write("sketchbook.json.tmp-123-4", "{");
    const SketchbookFile again(folder.path(), true);
    EXPECT_EQ(again.loaded().entries().size(), 2u);
    // The exact list of names shows both that the leftover temporary file is gone and that the
    // good file was not set aside.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"sketchbook.json"}));
}

TEST(SketchbookFile, AnotherCopysFolderAndAnUnreadableFileAreLeftAlone) {
    {
        SCOPED_TRACE("another running copy owns the folder");
        ScratchFolder folder;
        folder.Write(SketchbookFile::kFileName, "{damaged");
        // The content is as damaged as in the first test, but without ownership nothing may be
        // renamed or written: the other copy may still be using this file.
        SketchbookFile file(folder.path(), false);
        EXPECT_TRUE(file.loaded().entries().empty());
        EXPECT_FALSE(file.Save(OneDrawing()));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"sketchbook.json"}));
        EXPECT_EQ(folder.Read(SketchbookFile::kFileName), "{damaged");
    }
    {
        SCOPED_TRACE("another running copy's good file is read");
        ScratchFolder folder;
        folder.Write(SketchbookFile::kFileName, OneDrawing().ToJson());
        EXPECT_EQ(SketchbookFile(folder.path(), false).loaded().entries().size(), 1u);
    }
    {
        SCOPED_TRACE("a folder where the file should be");
        engine::LogCapture log;
        ScratchFolder folder;
        fs::create_directory(folder.path() / SketchbookFile::kFileName);
        SketchbookFile file(folder.path(), true);
        // Owning the folder is not enough. When the content cannot be read, nobody knows what a
        // save would overwrite, so this object refuses to write for as long as it lives.
        EXPECT_FALSE(file.writable());
        EXPECT_FALSE(file.Save(OneDrawing()));
        EXPECT_GE(log.Find("sketchbook: cannot read"), 0);
        EXPECT_TRUE(fs::is_directory(folder.path() / SketchbookFile::kFileName));
    }
}

}  // namespace
