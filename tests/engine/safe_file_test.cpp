#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/folder_lock.h"
#include "engine/safe_file.h"
#include "engine/save_steps.h"
#include "engine/scratch_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ReadFileUpTo, ReadsOnlyRegularFilesWithinTheLimit) {
    ScratchFolder dir;
    dir.Write("ten", "0123456789");
    dir.Write("eleven", "0123456789a");
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        FileRead::Outcome outcome;
        const char* reason;
    };
    const Case cases[] = {
        {"ten", FileRead::Outcome::Read, ""},
        {"eleven", FileRead::Outcome::TooLarge, ""},
        {"missing", FileRead::Outcome::Missing, "No such file or directory"},
        {"folder", FileRead::Outcome::Failed, "is a folder"},
        // Would block for ever if it were opened to be read like a file.
        {"pipe", FileRead::Outcome::Failed, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead r = ReadFileUpTo(dir.path() / c.name, 10);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.bytes, c.outcome == FileRead::Outcome::Read ? "0123456789" : "");
    }
}

// Notes every save step by what it names; can stop the save at one of them.
class StepLog {
  public:
    struct Stopped {};
    explicit StepLog(int stopAt = 0)
        : previous_(SetSaveStepWatcher([this, stopAt](int step, std::string_view what) {
              steps.emplace_back(what);
              if (step == stopAt)
                  throw Stopped{};
          })) {}
    ~StepLog() { SetSaveStepWatcher(std::move(previous_)); }
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;

    std::vector<std::string> steps;

  private:
    SaveStepWatcher previous_;
};

TEST(WriteFileAtomically, AStopAtAnyStepLeavesTheWholeOldOrTheWholeNewFile) {
    const std::string before = R"({"coin": 777, "level": 9})";
    const std::string after = R"({"coin": 877, "level": 10})";
    std::vector<std::string> steps;
    {
        ScratchFolder dir;
        const StepLog log;
        ASSERT_TRUE(WriteFileAtomically(dir.path(), "prefs.json", after).ok());
        steps = log.steps;
    }
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_THAT(steps[5], HasSubstr("rename"));
    for (int stop = 1; stop <= static_cast<int>(steps.size()); ++stop) {
        SCOPED_TRACE("stopped before " + steps[static_cast<std::size_t>(stop - 1)]);
        ScratchFolder dir;
        dir.Write("prefs.json", before);
        {
            const StepLog log(stop);
            EXPECT_THROW(WriteFileAtomically(dir.path(), "prefs.json", after), StepLog::Stopped);
        }
        // Only the last step comes after the rename.
        EXPECT_EQ(dir.Read("prefs.json"), stop <= 6 ? before : after);
    }
}

// Two writers sharing one temporary name could rename each other's half-written file into
// place. A write stopped half way, and a file at the next name (a copy that had this process's
// id), are both left alone by the next write.
TEST(WriteFileAtomically, EachWriteHasATemporaryFileOfItsOwn) {
    ScratchFolder dir;
    // The name a write creates, from its first step.
    const auto created = [](const StepLog& log) {
        return log.steps.at(0).substr(std::string("create ").size());
    };
    std::string stopped;
    {
        const StepLog log(3);  // the second half of the bytes would come next
        EXPECT_THROW(WriteFileAtomically(dir.path(), "prefs.json", "0123456789"), StepLog::Stopped);
        stopped = created(log);
    }
    std::string used;
    {
        const StepLog log;
        ASSERT_TRUE(WriteFileAtomically(dir.path(), "prefs.json", "second").ok());
        used = created(log);
    }
    EXPECT_EQ(dir.Read("prefs.json"), "second");
    EXPECT_EQ(dir.Read(stopped), "01234");
    EXPECT_NE(used, stopped);

    // A file at the name the next write would take (left by a copy that had this process's
    // id) is not opened either.
    const std::string prefix = "prefs.json.tmp-" + std::to_string(::getpid()) + "-";
    ASSERT_EQ(used.rfind(prefix, 0), 0u) << used;
    const std::string next = prefix + std::to_string(std::stoi(used.substr(prefix.size())) + 1);
    dir.Write(next, "half of another");
    ASSERT_TRUE(WriteFileAtomically(dir.path(), "prefs.json", "third").ok());
    EXPECT_EQ(dir.Read("prefs.json"), "third");
    EXPECT_EQ(dir.Read(next), "half of another");
    EXPECT_THAT(dir.Names(), ElementsAre("prefs.json", stopped, next));
}

TEST(WriteFileAtomically, AFailureNamesTheStepAndLeavesNoTemporary) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir.path() / "prefs.json");
    dir.Write("prefs.json/inside", "x");
    const FileOutcome outcome = WriteFileAtomically(dir.path(), "prefs.json", "{}");
    EXPECT_THAT(outcome.error, HasSubstr("rename prefs.json.tmp-"));
    EXPECT_THAT(dir.Names(), ElementsAre("prefs.json"));

    EXPECT_THAT(WriteFileAtomically(dir.path() / "missing", "prefs.json", "{}").error,
                HasSubstr("create prefs.json.tmp-"));
}

TEST(KeepCopyAside, CopiesByteForByteAndLeavesTheOriginalInPlace) {
    ScratchFolder dir;
    const std::string bytes("\x00\xff{\"coin\": 1", 12);
    dir.Write("prefs.json", bytes);
    dir.Write("prefs.json.damaged-1", "earlier");
    dir.Write("prefs.json.damaged-7.bak", "not a copy kept aside");
    const AsideCopy copy = KeepCopyAside(dir.path(), "prefs.json", "damaged");
    EXPECT_EQ(copy.name, "prefs.json.damaged-2");
    EXPECT_EQ(dir.Read("prefs.json.damaged-2"), bytes);
    EXPECT_EQ(dir.Read("prefs.json.damaged-1"), "earlier");
    EXPECT_EQ(dir.Read("prefs.json"), bytes);

    // A new file written over the original leaves the copy as it was.
    ASSERT_TRUE(WriteFileAtomically(dir.path(), "prefs.json", "{}").ok());
    EXPECT_EQ(dir.Read("prefs.json.damaged-2"), bytes);

    EXPECT_FALSE(KeepCopyAside(dir.path(), "missing.json", "damaged").error.empty());
}

TEST(FolderLock, OneOwnerAtATime) {
    ScratchFolder dir;
    {
        const FolderLock first = FolderLock::Take(dir.path(), "prefs.lock");
        EXPECT_EQ(first.outcome(), FolderLock::Outcome::Owned);
        const FolderLock second = FolderLock::Take(dir.path(), "prefs.lock");
        EXPECT_EQ(second.outcome(), FolderLock::Outcome::HeldByAnother);
        FolderLock moved = FolderLock::Take(dir.path(), "prefs.lock");
        moved = FolderLock::Take(dir.path(), "other.lock");
        EXPECT_EQ(moved.outcome(), FolderLock::Outcome::Owned);
    }
    EXPECT_EQ(FolderLock::Take(dir.path(), "prefs.lock").outcome(), FolderLock::Outcome::Owned);

    const FolderLock none = FolderLock::Take(dir.path() / "missing", "prefs.lock");
    EXPECT_EQ(none.outcome(), FolderLock::Outcome::Unavailable);
    EXPECT_EQ(none.reason(), "No such file or directory");
}

}  // namespace
}  // namespace engine
