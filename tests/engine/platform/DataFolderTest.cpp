/*
 * Exercises a folder of named files through writing, reading, removing and start-up, against a
 * real temporary directory. Failures are provoked with a file size limit, a directory in the way,
 * a missing or read-only folder, and injected error codes. Beside the returned values, the tests
 * count captured log errors, since a lasting fault should be reported once rather than at each
 * call, and they list the directory to show that no stray file remains.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "TempDir.h"

using namespace engine;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    // Error counts below are exact, so messages from earlier tests must go first.
    void SetUp() override { Log::ClearCapture(); }
    TempDir dir;
};

// Makes writes past `bytes` fail with EFBIG for the life of the guard. The limit binds
// root too, unlike file permissions, so it gives a real failed write in CI.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write call returns an error instead, which is what the code under test has
        // to handle.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &savedAction_);
        rlimit limit = saved_;
        // Lowering the soft limit alone leaves the hard limit as it was, so the destructor can
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &savedAction_, nullptr);
    }

private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};

}  // namespace

TEST_F(DataFolderTest, WholeFilesRoundTripAndLeaveNothingElseBehind) {
    DataFolderModule folder(dir / "data");
    ASSERT_TRUE(folder.Usable()) << "the folder is created";
    // The length is given because the data holds a zero byte; without it the string would end
    // after three bytes. The 0xff and the \r\n would show up text conversion.
    const std::string bytes("\x08\x96\x01\0\xff\r\n", 7);
    EXPECT_FALSE(folder.Exists("StrategyGameProfile0"));
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), std::nullopt);
    ASSERT_TRUE(folder.Write("StrategyGameProfile0", bytes));
    EXPECT_TRUE(folder.Exists("StrategyGameProfile0"));
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), bytes);
    ASSERT_TRUE(folder.Write("StrategyGameProfile0", "shorter"));
    // A second module on the same path has to find the bytes on disk, not in the first one's
    // memory.
    EXPECT_EQ(DataFolderModule(dir / "data").Read("StrategyGameProfile0"), "shorter");
    EXPECT_TRUE(folder.Write("empty.bin", ""));
    // An empty file reads as an empty string, which differs from the nullopt of an absent one.
    EXPECT_EQ(folder.Read("empty.bin"), "");
    EXPECT_EQ(TempDir::List(dir / "data"), (std::vector<std::string>{"StrategyGameProfile0", "empty.bin"}))
        << "no temporary file remains";
    EXPECT_TRUE(folder.Remove("empty.bin"));
    // Removing an absent file returns false without logging an error, as the count of zero below
    // confirms.
    EXPECT_FALSE(folder.Remove("empty.bin"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, OnlyPlainFileNamesAreAccepted) {
    for (const char* good : {"CharacterData100", "a", "a-b_c.d", "x.tmp"}) EXPECT_TRUE(DataFolderModule::IsValidName(good)) << good;
    // One character past the limit is enough to be refused.
    const std::string tooLong(DataFolderModule::kMaxNameLength + 1, 'n');
    for (const std::string& bad : {std::string(), std::string(".."), std::string("../escape"), std::string("a/b"),
                                   std::string("/etc/passwd"), std::string("a..b"), std::string(".hidden"),
                                   std::string("a b"), std::string("a\\b"), std::string("nul\0x", 5), tooLong})
        EXPECT_FALSE(DataFolderModule::IsValidName(bad)) << bad;

    DataFolderModule folder(dir / "data");
    EXPECT_FALSE(folder.Write("../escape", "x"));
    EXPECT_FALSE(folder.Write("sub/file", "x"));
    EXPECT_EQ(folder.Read("../data/x"), std::nullopt);
    EXPECT_FALSE(folder.Remove(".."));
    // Two writes, one read and one remove were refused. Unlike disk failures, bad names are logged
    // at each call.
    EXPECT_EQ(Log::Count(LogLevel::Error), 4u) << "each refusal is logged";
    EXPECT_TRUE(Log::Contains("\"../escape\"", LogLevel::Error));
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"data"}) << "nothing was written beside the folder";
    EXPECT_TRUE(TempDir::List(dir / "data").empty());
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileWhole) {
    DataFolderModule folder(dir / "data");
    ASSERT_TRUE(folder.Write("StrategyGameProfile0", "old profile"));
    {
        // The new bytes don't fit: the write fails part-way through, as on a full disk.
        FileSizeLimit limit(1024);
        // 65536 bytes against a limit of 1024. The second attempt is there for the error count
        // below, which must stay at one.
        EXPECT_FALSE(folder.Write("StrategyGameProfile0", std::string(64 * 1024, 'n')));
        EXPECT_FALSE(folder.Write("StrategyGameProfile0", std::string(64 * 1024, 'n')));
    }
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), "old profile");
    EXPECT_EQ(TempDir::List(dir / "data"), std::vector<std::string>{"StrategyGameProfile0"}) << "the temporary file is gone";
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "a failing file is reported once";
    EXPECT_TRUE(folder.Write("StrategyGameProfile0", "new profile"));
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), "new profile");
}

TEST_F(DataFolderTest, AWriteOntoADirectoryFailsAndRemovesNothing) {
    DataFolderModule folder(dir / "data");
    std::filesystem::create_directories(dir / "data" / "CharacterData100" / "inside");
    EXPECT_FALSE(folder.Write("CharacterData100", "bytes"));
    // A directory does not count as a stored file, so it is neither found, read nor removed under
    // its name.
    EXPECT_FALSE(folder.Exists("CharacterData100"));
    EXPECT_EQ(folder.Read("CharacterData100"), std::nullopt);
    EXPECT_FALSE(folder.Remove("CharacterData100"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "CharacterData100" / "inside"));
    EXPECT_EQ(TempDir::List(dir / "data"), std::vector<std::string>{"CharacterData100"});
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsReportedOnceAndTheGameGoesOn) {
    // A regular file stands where the parent directory should be, so creating the folder fails
    // even for root.
    TempDir::WriteFile(dir / "file", "x");
    DataFolderModule folder(dir / "file" / "data");
    EXPECT_FALSE(folder.Usable());
    EXPECT_FALSE(folder.Write("StrategyGameProfile0", "x"));
    EXPECT_FALSE(folder.Write("CharacterData100", "x"));
    EXPECT_FALSE(folder.Exists("StrategyGameProfile0"));
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), std::nullopt);
    // The failed creation and the two failed writes share a single error.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains(folder.Path().string(), LogLevel::Error));
}

TEST_F(DataFolderTest, WithoutAFolderFilesLiveInMemory) {
    // An empty path selects the in-memory mode.
    DataFolderModule folder({});
    EXPECT_TRUE(folder.InMemory());
    EXPECT_TRUE(folder.Write("a", "1"));
    EXPECT_EQ(folder.Read("a"), "1");
    EXPECT_TRUE(folder.Remove("a"));
    EXPECT_FALSE(folder.Exists("a"));
    // The name rules hold in memory too.
    EXPECT_FALSE(folder.Write("../a", "1"));
}

TEST_F(DataFolderTest, TemporaryFilesOfInterruptedWritesGoAtStartUp) {
    std::filesystem::create_directories(dir / "data");
    // The naming that gets cleaned up is a leading dot, the file's name, ".tmp-" and six
    // characters.
    const std::vector<std::string> ours = {".StrategyGameProfile0.tmp-aB3dE9", ".CharacterData100.tmp-000000"};
    // Near misses that must survive: no leading dot, five characters after the dash, or something
    // following the six.
    const std::vector<std::string> others = {"StrategyGameProfile0", "notes.tmp-aB3dE9", ".x.tmp-short",
                                             ".x.tmp-aB3dE9.bak", ".hidden"};
    for (const auto& name : ours) TempDir::WriteFile(dir / "data" / name, "half a save");
    for (const auto& name : others) TempDir::WriteFile(dir / "data" / name, "kept");
    // The name fits the pattern, but this is a directory, so it stays.
    std::filesystem::create_directories(dir / "data" / ".dir.tmp-aB3dE9");

    DataFolderModule folder(dir / "data");
    std::vector<std::string> left = others;
    left.push_back(".dir.tmp-aB3dE9");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(TempDir::List(dir / "data"), left) << "only files of the atomic writes' own naming go";
    EXPECT_TRUE(Log::Contains("removed 2 temporary file(s)", LogLevel::Info));
}

TEST_F(DataFolderTest, AFolderThatCannotBeWrittenIsReadAndReportedOnce) {
    // Root may write anywhere but into the kernel's folders.
    std::filesystem::path readOnly = dir / "data";
    // Permission bits do not stop root, so that case borrows a kernel folder, which already has a
    // "status" entry to read.
    if (::geteuid() == 0) {
        readOnly = "/proc/self";
    } else {
        std::filesystem::create_directories(readOnly);
        TempDir::WriteFile(readOnly / "status", "saved");
        // Execute permission on a directory lets its entries be opened; without it "status" could
        // not be read.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    {
        DataFolderModule folder(readOnly);
        EXPECT_TRUE(folder.Usable());
        EXPECT_FALSE(folder.Writable());
        EXPECT_TRUE(folder.Read("status").has_value()) << "what is there is still read";
        EXPECT_FALSE(folder.Write("StrategyGameProfile0", "x"));
        EXPECT_FALSE(folder.Write("CharacterData100", "x"));
        EXPECT_FALSE(folder.Remove("status"));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains("cannot be written", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("without saving", LogLevel::Error));
    }
    // The owner needs write permission again before the directory's entries can be deleted.
    if (readOnly != "/proc/self") std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(DataFolderTest, InjectedFaultsFailAsTheDiskWould) {
    DataFolderModule folder(dir / "data");
    ASSERT_TRUE(folder.Write("StrategyGameProfile0", "old profile"));
    // The callback answers with an errno value, chosen by whether the access is a write: ENOSPC
    // for writing, EIO for reading.
    folder.InjectFaults([](std::string_view, bool writing) { return writing ? ENOSPC : EIO; });
    EXPECT_FALSE(folder.Write("StrategyGameProfile0", "new profile"));
    // The file is still there, but a read error yields nullopt just as absence does; the log tells
    // them apart.
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), std::nullopt);
    EXPECT_TRUE(Log::Contains("cannot write " + (dir / "data" / "StrategyGameProfile0").string() +
                              ": No space left on device", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Input/output error", LogLevel::Error));
    folder.InjectFaults(nullptr);
    // With the faults lifted, the old content shows that the failed write left the file untouched.
    EXPECT_EQ(folder.Read("StrategyGameProfile0"), "old profile");
}
