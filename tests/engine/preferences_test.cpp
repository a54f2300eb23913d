/*
 * Checks the stores that keep named numbers, one in memory only and one that also writes them to
 * prefs.json. Most tests put a file in a scratch folder, open FilePreferences on it and compare
 * the values, the log lines and the files left behind. Opening does much of the work: it takes the
 * folder's lock, reads the save, keeps a damaged original aside and writes the usable keys back. A
 * LogCapture therefore has to exist before the store it listens to, and a store has to end before
 * another can own the same folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/file_preferences.h"
#include "engine/log.h"
#include "engine/memory_preferences.h"
#include "engine/save_steps.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(MemoryPreferences, ReadsMissingKeysAsDefaults) {
    MemoryPreferences prefs;
    EXPECT_FALSE(prefs.HasKey("coin"));
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
}

TEST(MemoryPreferences, ConvertsBetweenIntAndFloat) {
    struct Case {
        float stored;
        int expected;
    };
    // Rounds to nearest, so a float that was meant to be whole reads whole.
    const Case cases[] = {{555.f, 555}, {6.9999995f, 7}, {2.5f, 3},   {-2.5f, -3},
                          {2.4f, 2},    {1e10f, -1},     {-1e10f, -1}};
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 1e10 does not fit an int, and
    // the caller's default of -1 comes back instead of a wrapped number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryPreferences prefs;
        prefs.SetFloat("k", c.stored);
        EXPECT_EQ(prefs.GetInt("k", -1), c.expected);
    }
    MemoryPreferences prefs;
    prefs.SetInt("level", 7);
    EXPECT_EQ(prefs.GetFloat("level", 0.f), 7.f);
}

TEST(MemoryPreferences, RefusesNonFiniteFloatsAndKeepsThePreviousValue) {
    LogCapture log;
    MemoryPreferences prefs;
    prefs.SetFloat("coin", 12.f);
    // Each refused value costs one log line, hence the two below, and the 12 set before stays.
    prefs.SetFloat("coin", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("coin", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("coin", 0.f), 12.f);
    EXPECT_EQ(log.lines().size(), 2u);
}

class FilePreferencesTest : public ::testing::Test {
  protected:
    // With exceptions turned off, bytes that are not JSON parse to a discarded value instead of
    // throwing.
    json ReadFileJson() const {
        return json::parse(folder.Read(FilePreferences::kFileName), nullptr, false);
    }

    // googletest builds a new fixture for each test, so no test sees the files of another.
    ScratchFolder folder;
};

TEST_F(FilePreferencesTest, RoundTripsIntsAndFloatsThroughTheFile) {
    {
        // Reading back takes a second store, since this one would answer from memory. The block
        // ends this one first, which also frees the lock.
        FilePreferences prefs(folder.path());
        prefs.SetFloat("coin", 0.1f);
        prefs.SetFloat("neg", -1234.5f);
        prefs.SetFloat("whole", 555.f);
        prefs.SetInt("level", 7);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
    }
    FilePreferences again(folder.path());
    EXPECT_EQ(again.GetFloat("coin", 0.f), 0.1f);
    EXPECT_EQ(again.GetFloat("neg", 0.f), -1234.5f);
    EXPECT_EQ(again.GetFloat("whole", 0.f), 555.f);
    EXPECT_EQ(again.GetInt("level", 0), 7);
    EXPECT_EQ(again.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("max", 0), std::numeric_limits<int>::max());

    const json doc = ReadFileJson();
    // Indexing a const json by key throws when it is not an object, so the test stops here if the
    // file did not parse.
    ASSERT_TRUE(doc.is_object());
    EXPECT_TRUE(doc["level"].is_number_integer());
    // A whole float is still written as a float, so its kind survives on disk.
    EXPECT_TRUE(doc["whole"].is_number_float());
    // Widened to double, 0.1f is about 0.10000000149, and writing that would show the long tail.
    // The file has to hold the short form that reads back as the same float.
    EXPECT_EQ(doc["coin"].dump(), "0.1");
}

TEST_F(FilePreferencesTest, EverySetLeavesOnlyTheFinishedFileBesideTheLock) {
    FilePreferences prefs(folder.path());
    prefs.SetInt("level", 2);
    // A save may use a temporary file on its way, but it has to be gone by the time SetInt
    // returns.
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));
    prefs.SetInt("level", 3);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));
    EXPECT_EQ(ReadFileJson()["level"], 3);
}

TEST_F(FilePreferencesTest, ReadsAHandWrittenFileWithTheOtherNumberTypes) {
    // The coin is a float to the game but stands here without a decimal point; that is a usable
    // number, not damage, so nothing is logged.
    folder.Write("prefs.json", R"({"coin": 555, "level": 7})");
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 555.f);
    EXPECT_EQ(prefs.GetInt("level", 1), 7);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilePreferencesTest, MissingFileReadsAsDefaultsWithoutALogLine) {
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
    EXPECT_FALSE(prefs.HasKey("coin"));
    EXPECT_TRUE(log.lines().empty());
    // Opening takes the lock but writes no save: without a prefs.json there is nothing to mend,
    // and the file first appears with a set.
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.lock"));
}

TEST_F(FilePreferencesTest, DamagedFilesReadAsDefaultsAndAreKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The array, the string and null are valid JSON, yet they hold no keys, so they count as
    // damaged too. The binary case passes its length because it starts with a zero byte, where a
    // plain C string would end.
    const Case cases[] = {
        {"garbage", "this is not json at all"},
        {"truncated", R"({"coin": 555, "lev)"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"string", R"("coin")"},
        {"null", "null"},
        {"binary", std::string("\x00\xff\x13\x80", 4)},
        {"bad utf-8", "{\"co\xc3\x28in\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder; in a shared one the copies of earlier cases would shift
        // the number in damaged-1.
        ScratchFolder dir;
        dir.Write("prefs.json", c.bytes);
        LogCapture log;
        FilePreferences prefs(dir.path());

        EXPECT_FALSE(prefs.HasKey("coin"));
        EXPECT_EQ(prefs.GetFloat("coin", 100.f), 100.f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json"));
        EXPECT_THAT(log.lines()[0], HasSubstr("prefs.json.damaged-1"));
        EXPECT_THAT(dir.Names(), ElementsAre("prefs.json", "prefs.json.damaged-1", "prefs.lock"));
        EXPECT_EQ(dir.Read("prefs.json.damaged-1"), c.bytes);
        // The defaults replace it at once, so the next start does not keep it aside again.
        EXPECT_EQ(json::parse(dir.Read("prefs.json"), nullptr, false), json::object());

        prefs.SetInt("level", 2);
        const json written = json::parse(dir.Read("prefs.json"), nullptr, false);
        // Only the new key is there: nothing of the damaged bytes finds its way back into the
        // save.
        EXPECT_EQ(written, json({{"level", 2}}));
    }
}

TEST_F(FilePreferencesTest, KeepingAsideNeverOverwritesAnEarlierCopy) {
    folder.Write("prefs.json.damaged-1", "first");
    folder.Write("prefs.json", "second{");
    LogCapture log;
    // Number 1 is taken, so the copy goes to the next free number and the older one keeps its
    // bytes.
    FilePreferences prefs(folder.path());
    EXPECT_EQ(folder.Read("prefs.json.damaged-1"), "first");
    EXPECT_EQ(folder.Read("prefs.json.damaged-2"), "second{");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("prefs.json.damaged-2")));
}

TEST_F(FilePreferencesTest, SkipsValuesThatAreNotNumbersAndKeepsTheRest) {
    // Five keys are unusable: name, flag and list are not numbers, big is above the largest int,
    // 2147483647, and huge is above the largest float, about 3.4e38.
    const std::string original =
        R"({"coin": 555, "name": "x", "flag": true, "big": 99999999999, "level": 7,)"
        R"( "huge": 1e300, "list": [1]})";
    folder.Write("prefs.json", original);
    LogCapture log;
    {
        FilePreferences prefs(folder.path());
        EXPECT_EQ(prefs.GetFloat("coin", 0.f), 555.f);
        EXPECT_EQ(prefs.GetInt("level", 0), 7);
        for (const char* key : {"name", "flag", "big", "huge", "list"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
        }
    }
    // The five keys share a single line, so a badly damaged save does not flood the log.
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* key : {"\"name\"", "\"flag\"", "\"big\"", "\"huge\"", "\"list\""}) {
        EXPECT_THAT(log.lines()[0], HasSubstr(key));
    }
    // The original is kept and the good keys are on disk at once, even if nothing is set.
    EXPECT_EQ(folder.Read("prefs.json.damaged-1"), original);
    // json compares 555 and 555.0 as equal, so this checks the values and which keys are left, not
    // how the numbers are written.
    EXPECT_EQ(ReadFileJson(), json({{"coin", 555.0}, {"level", 7}}));
    FilePreferences again(folder.path());
    EXPECT_EQ(again.GetInt("level", 0), 7);
}

TEST_F(FilePreferencesTest, AFailedSaveLogsAndKeepsTheValueInMemory) {
    LogCapture log;
    // A folder inside the scratch folder is used, so that it can be removed while the fixture's
    // own stays.
    const std::filesystem::path gone = folder.path() / "gone";
    std::filesystem::create_directory(gone);
    FilePreferences prefs(gone);
    // The folder goes while the game runs (a removed drive, a tidy-up tool).
    std::filesystem::remove_all(gone);
    prefs.SetInt("level", 4);
    // Memory takes the new value even though the write failed, so the run goes on with level 4.
    EXPECT_EQ(prefs.GetInt("level", 1), 4);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot save"));
}

// Reads a large file in one go (a stream iterator takes seconds under the sanitizers).
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The string gets its full size first and is filled by one read; file_size throws if the file
    // is missing.
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A save with a purchase, as the tests below find it on disk.
constexpr const char* kSave = R"({"coin": 777, "level": 9, "IsPayRemoveAd": 1})";

TEST_F(FilePreferencesTest, ASavePaddedWithBlanksIsReadAndOnlyAnAbsurdFileIsKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    // 3 << 19 is 1572864 blanks, or 1.5 MiB, which is above 1 MiB and well below the limit.
    const std::string padded = std::string(kSave) + std::string(3 << 19, ' ') + "\n";
    // Padding with blanks keeps the JSON valid, so the size alone, one byte over the limit,
    // decides this case.
    std::string absurd = kSave;
    absurd.resize(FilePreferences::kMaxFileBytes + 1, ' ');
    const Case cases[] = {{"a save padded past 1 MiB", padded, true},
                          {"past the limit", absurd, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        dir.Write("prefs.json", c.bytes);
        LogCapture log;
        {
            FilePreferences prefs(dir.path());
            EXPECT_EQ(prefs.GetFloat("coin", 100.f), c.read ? 777.f : 100.f);
            EXPECT_EQ(prefs.GetInt("IsPayRemoveAd", 0), c.read ? 1 : 0);
            // The quit save of the game.
            prefs.SetInt("level", prefs.GetInt("level", 1));
        }
        // The set above wrote back the level that run held: 9 when the save was read, but the
        // default 1 over the oversized file. From then on the purchase exists only in the copy
        // kept aside.
        FilePreferences again(dir.path());
        EXPECT_EQ(again.GetInt("level", 1), c.read ? 9 : 1);
        if (c.read) {
            EXPECT_TRUE(log.lines().empty());
            EXPECT_FALSE(dir.Has("prefs.json.damaged-1"));
        } else {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], HasSubstr("larger than 16 MiB"));
            EXPECT_THAT(log.lines()[0], HasSubstr("kept it as prefs.json.damaged-1"));
            // Compared with == inside EXPECT_TRUE, so a failure does not print two strings of more
            // than 16 MiB.
            EXPECT_TRUE(ReadWhole(dir.path() / "prefs.json.damaged-1") == c.bytes);
        }
    }
}

// Reads nothing and says why, as a file does that the player cannot read or that sits on a
// failing disk.
FilePreferences::FileReader FailingReader(const std::string& reason) {
    // The reason is captured by value because the reader outlives this call and the caller's
    // string may not.
    return [reason](const std::filesystem::path&, std::uintmax_t) {
        return FileRead{FileRead::Outcome::Failed, "", reason};
    };
}

TEST_F(FilePreferencesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    for (const char* reason : {"Permission denied", "Input/output error"}) {
        SCOPED_TRACE(reason);
        ScratchFolder dir;
        dir.Write("prefs.json", kSave);
        LogCapture log;
        // The file itself can be read and only the injected reader fails, so the result does not
        // depend on which user runs the test; root, for one, passes file permissions.
        FilePreferences prefs(dir.path(), FailingReader(reason));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(std::string("(") + reason + ")"));
        EXPECT_THAT(log.lines()[0], HasSubstr("nothing is saved this run"));
        EXPECT_THAT(log.lines()[0], Not(HasSubstr("too large")));
        EXPECT_FALSE(prefs.saving());

        // Play goes on from memory, quietly.
        prefs.SetFloat("coin", 100.f);
        prefs.SetInt("level", 1);
        EXPECT_EQ(prefs.GetInt("level", 0), 1);
        // The one line at the start stands for the whole run; the sets after it add none.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(dir.Read("prefs.json"), kSave);
        EXPECT_THAT(dir.Names(), ElementsAre("prefs.json", "prefs.lock"));
    }
}

TEST_F(FilePreferencesTest, AFolderInPlaceOfTheFileIsLeftAloneWithItsReason) {
    // A folder under that name is neither a missing save nor a damaged one: it must not be
    // replaced, and no copy of it is made.
    std::filesystem::create_directory(folder.path() / "prefs.json");
    LogCapture log;
    FilePreferences prefs(folder.path());
    EXPECT_FALSE(prefs.HasKey("coin"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("(is a folder)"));
    prefs.SetInt("level", 2);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "prefs.json"));
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));
}

TEST_F(FilePreferencesTest, ASecondCopyReadsTheSaveButOnlyTheFirstWritesIt) {
    folder.Write("prefs.json", kSave);
    LogCapture log;
    // Held by pointer so that the test can end this store, and with it the lock, before its own
    // end.
    auto first = std::make_unique<FilePreferences>(folder.path());
    EXPECT_TRUE(log.lines().empty());
    {
        FilePreferences second(folder.path());
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("another running copy")));
        EXPECT_FALSE(second.saving());
        EXPECT_EQ(second.GetInt("level", 1), 9);
        second.SetInt("level", 1);
        second.SetFloat("coin", 5.f);
        // The second copy changes its own memory only, so it reads 1 while the file still says 9.
        EXPECT_EQ(second.GetInt("level", 0), 1);
        EXPECT_EQ(folder.Read("prefs.json"), kSave);

        first->SetInt("level", 10);
        EXPECT_EQ(ReadFileJson()["level"], 10);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    // The first copy saves from its own memory, so the 5 coins set in the second one do not reach
    // the file.
    EXPECT_EQ(ReadFileJson()["coin"], 777.0);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));

    // The lock goes with its owner; the next start owns the folder.
    first.reset();
    FilePreferences next(folder.path());
    EXPECT_TRUE(next.saving());
    EXPECT_EQ(next.GetInt("level", 0), 10);
}

// A lock file that cannot be opened to be written still tells two copies apart; one that
// cannot be had at all leaves a copy that cannot know it is alone, and that copy writes
// nothing.
TEST_F(FilePreferencesTest, ACopyThatCannotKnowItIsAloneNeverWrites) {
    struct Case {
        const char* name;
        // Puts something in the way at the lock's path before any store opens the folder.
        void (*lock)(const std::filesystem::path& file);
        bool firstSaves;
    };
    const Case cases[] = {
        {"a folder named like the lock",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }, true},
        {"a lock that leads nowhere",
         [](const std::filesystem::path& file) {
             // The target is relative to the link's own folder and lies in a subfolder that does
             // not exist, so opening the link fails even when the file may be created.
             std::filesystem::create_symlink("missing/prefs.lock", file);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        dir.Write("prefs.json", kSave);
        c.lock(dir.path() / FilePreferences::kLockName);
        LogCapture log;
        FilePreferences first(dir.path());
        FilePreferences second(dir.path());
        EXPECT_EQ(first.saving(), c.firstSaves);
        EXPECT_FALSE(second.saving());
        // What else the game keeps in the folder (the sketchbook) follows the same rule.
        EXPECT_EQ(first.ownsFolder(), c.firstSaves);
        EXPECT_FALSE(second.ownsFolder());
        EXPECT_EQ(second.GetInt("level", 1), 9);
        second.SetInt("level", 1);
        // Checked before the first copy sets anything, so a change here could only come from the
        // second.
        EXPECT_EQ(dir.Read("prefs.json"), kSave);
        first.SetInt("level", 10);
        EXPECT_EQ(json::parse(dir.Read("prefs.json"))["level"], c.firstSaves ? 10 : 9);
        EXPECT_FALSE(log.Contains("without the lock"));
    }
}

// The JSON reader stops at a NUL byte after a whole object; the bytes after it are not lost.
TEST_F(FilePreferencesTest, BytesAfterANulAreKeptWithTheOriginal) {
    const std::string object = R"({"coin":77})";
    // Built by count, because a "\0" literal converted to a string would be empty.
    const std::string nul(1, '\0');
    const std::string cases[] = {
        object + nul + R"({"coin":5,"level":40})",
        object + nul,
        object + "  " + nul + nul + nul,
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        ScratchFolder dir;
        dir.Write("prefs.json", bytes);
        LogCapture log;
        FilePreferences prefs(dir.path());
        // The object before the NUL is the save: coin is 77, not the 5 behind it, and the level of
        // 40 is not taken over either. That is why the bytes have to survive in the copy.
        EXPECT_EQ(prefs.GetFloat("coin", 0), 77.f);
        EXPECT_EQ(dir.Read("prefs.json.damaged-1"), bytes);
        EXPECT_EQ(json::parse(dir.Read("prefs.json")), json({{"coin", 77}}));
        EXPECT_THAT(log.lines(), ElementsAre(AllOf(HasSubstr("NUL byte at byte"),
                                                   HasSubstr("prefs.json.damaged-1"))));
    }
}

// A save damaged anew at every start (say by another program) is kept every time it is new,
// yet never stops the saves and never fills the folder.
TEST_F(FilePreferencesTest, DamagedCopiesAreBoundedAndNeverStopTheSaves) {
    // Each copy gets different bytes, so none of them can pass for the new damage written below.
    for (int n = 1; n <= 1000; ++n)
        folder.Write("prefs.json.damaged-" + std::to_string(n), "{" + std::to_string(n));
    folder.Write("prefs.json", "{new damage");
    {
        LogCapture log;
        FilePreferences prefs(folder.path());
        EXPECT_TRUE(prefs.saving());
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("kept it as prefs.json.damaged-1001")));
        prefs.SetInt("level", 3);
        EXPECT_EQ(ReadFileJson(), json({{"level", 3}}));
    }
    std::vector<std::string> copies;
    for (const std::string& name : folder.Names()) {
        if (name.starts_with("prefs.json.damaged-"))
            copies.push_back(name);
    }
    // The copies with the highest numbers stay, 992 to 1001, and 991 goes. The order has to be by
    // number: sorted as text, 1001 comes before 992 and the newest copy would count as the oldest.
    EXPECT_EQ(copies.size(), kKeptAsideCopies);
    EXPECT_EQ(folder.Read("prefs.json.damaged-1001"), "{new damage");
    EXPECT_EQ(folder.Read("prefs.json.damaged-992"), "{992");
    EXPECT_FALSE(folder.Has("prefs.json.damaged-991"));

    // The same damage again is the copy already kept, not one more.
    folder.Write("prefs.json", "{new damage");
    LogCapture log;
    // The earlier store ended with its block, so this one owns the folder and could have made a
    // new copy.
    FilePreferences again(folder.path());
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("kept it as prefs.json.damaged-1001")));
    EXPECT_FALSE(folder.Has("prefs.json.damaged-1002"));
    EXPECT_TRUE(folder.Has("prefs.json.damaged-992"));
}

TEST_F(FilePreferencesTest, ASecondCopyLeavesADamagedFileToTheFirst) {
    // Opened while the folder is still empty, so it holds the lock without having met the damage
    // itself.
    FilePreferences first(folder.path());
    folder.Write("prefs.json", "{damaged");
    LogCapture log;
    FilePreferences second(folder.path());
    EXPECT_FALSE(second.HasKey("coin"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));
    EXPECT_EQ(folder.Read("prefs.json"), "{damaged");
}

TEST_F(FilePreferencesTest, LeftoversOfAKilledWriteAreClearedByTheNextOwner) {
    folder.Write("prefs.json", kSave);
    // Both forms of temporary name are cleared, the numbered and the plain one. Their half-written
    // contents are not read: the level below still comes from prefs.json.
    folder.Write("prefs.json.tmp-4242-7", R"({"coin": 1)");
    folder.Write("prefs.json.tmp", "{");
    FilePreferences prefs(folder.path());
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.lock"));
    EXPECT_EQ(prefs.GetInt("level", 0), 9);
}

// Stops every save at one step, as a kill would: the step watcher throws there.
class StopAtStep {
  public:
    // A type of its own lets EXPECT_THROW tell the simulated kill from a real error.
    struct Stopped {};
    // Steps count from 1. The watcher set before is kept and put back by the destructor, so two of
    // these must end in the reverse order of their making.
    explicit StopAtStep(int step)
        : previous_(SetSaveStepWatcher([step](int at, std::string_view) {
              if (at == step)
                  throw Stopped{};
          })) {}
    ~StopAtStep() { SetSaveStepWatcher(std::move(previous_)); }
    // A copy would put the previous watcher back a second time, possibly over one set in between.
    StopAtStep(const StopAtStep&) = delete;
    StopAtStep& operator=(const StopAtStep&) = delete;

  private:
    SaveStepWatcher previous_;
};

// The steps of the rewrite at start that drops an unusable key: keeping the original aside,
// then writing the good keys over it.
int StepsOfTheRewrite(const ScratchFolder& dir) {
    int steps = 0;
    const SaveStepWatcher previous = SetSaveStepWatcher([&](int, std::string_view) { ++steps; });
    { const FilePreferences prefs(dir.path()); }
    // The watcher refers to the local count, so it must be replaced before this function returns.
    SetSaveStepWatcher(previous);
    return steps;
}

TEST_F(FilePreferencesTest, AKillAtAnyStepOfRewritingASaveWithAnUnusableKeyLosesNothing) {
    const std::string original = R"({"coin": 777, "level": 9, "IsPayRemoveAd": 1, "name": "x"})";
    const json good = {{"coin", 777.0}, {"level", 9}, {"IsPayRemoveAd", 1}};
    int steps = 0;
    {
        ScratchFolder probe;
        probe.Write("prefs.json", original);
        // A trial run in its own folder finds the number of steps, so the loop below follows the
        // save code when its steps change.
        steps = StepsOfTheRewrite(probe);
    }
    // If the watcher were not called, the loop would run zero times and the test would pass
    // without checking anything.
    ASSERT_GE(steps, 7);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("stopped at step " + std::to_string(step));
        ScratchFolder dir;
        dir.Write("prefs.json", original);
        LogCapture log;
        {
            // The exception leaves the constructor half way, but what was already built is still
            // destroyed, so the lock is free for the next store. The block also removes the
            // watcher before that store opens.
            const StopAtStep stop(step);
            EXPECT_THROW(FilePreferences prefs(dir.path()), StopAtStep::Stopped);
        }
        // Whenever the run died, a whole file is in place: the original or the good keys.
        const std::string now = dir.Read("prefs.json");
        EXPECT_TRUE(now == original || json::parse(now, nullptr, false) == good) << now;
        if (dir.Has("prefs.json.damaged-1")) {
            EXPECT_EQ(dir.Read("prefs.json.damaged-1"), original);
        }

        FilePreferences next(dir.path());
        EXPECT_EQ(next.GetFloat("coin", 100.f), 777.f);
        EXPECT_EQ(next.GetInt("level", 1), 9);
        EXPECT_EQ(next.GetInt("IsPayRemoveAd", 0), 1);
        EXPECT_EQ(json::parse(dir.Read("prefs.json"), nullptr, false), good);
        // A start that finds only good keys keeps nothing aside. After a stop late in the rewrite
        // this holds only because the copy is made before prefs.json is replaced.
        EXPECT_EQ(dir.Read("prefs.json.damaged-1"), original);
    }
}

TEST_F(FilePreferencesTest, KeepingAsideForAMendHappensOncePerRun) {
    folder.Write("prefs.json", R"({"level": -1})");
    FilePreferences prefs(folder.path());
    // -1 is a usable number to the store, so opening kept nothing aside; the copy is made by this
    // call, before the value is mended.
    EXPECT_EQ(prefs.KeepAside(), "prefs.json.damaged-1");
    prefs.SetInt("level", 1);
    // The file has changed since the first call, and a fresh copy would hold the mended level. The
    // same name comes back and the copy keeps the original bytes.
    EXPECT_EQ(prefs.KeepAside(), "prefs.json.damaged-1");
    prefs.SetFloat("coin", 0.f);
    EXPECT_EQ(folder.Read("prefs.json.damaged-1"), R"({"level": -1})");
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json", "prefs.json.damaged-1", "prefs.lock"));

    MemoryPreferences memory;
    // The empty name means there was nothing to copy: this store has no file, and the new folder
    // below has no save yet.
    EXPECT_EQ(memory.KeepAside(), "");
    ScratchFolder empty;
    FilePreferences fresh(empty.path());
    EXPECT_EQ(fresh.KeepAside(), "");
}

// Coins and what they bought go in one write: a kill between them could keep the coins spent
// and lose the upgrades.
TEST_F(FilePreferencesTest, SeveralValuesSetTogetherAreOneWrite) {
    FilePreferences prefs(folder.path());
    std::vector<std::string> steps;
    const SaveStepWatcher previous =
        SetSaveStepWatcher([&](int, std::string_view what) { steps.emplace_back(what); });
    prefs.SetMany({{"coin", 477.f}, {"level", 3}, {"speedLevel", 2.f}, {"attackLevel", 2.f}});
    const std::size_t oneWrite = steps.size();
    steps.clear();
    // A single set gives the measure: if the four values were written one by one, the first count
    // would be about four times this one.
    prefs.SetFloat("coin", 477.f);
    SetSaveStepWatcher(previous);
    EXPECT_EQ(oneWrite, steps.size()) << "as many steps as one single write";
    // The first store still holds the lock, so this one could not save, but reading the file is
    // enough here.
    FilePreferences next(folder.path());
    EXPECT_EQ(next.GetInt("level", 0), 3);
    EXPECT_FLOAT_EQ(next.GetFloat("attackLevel", 0), 2.f);
}

}  // namespace
}  // namespace engine
