// The game's log file in the state folder: where it goes, and a folder that cannot
// be written, which costs one warning and no file, never the run.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/LogFile.h"
#include "engine/platform/Log.h"

namespace {

// Points XDG_STATE_HOME at a folder for as long as the object lives, then puts the environment
// back and closes the log file. The tests keep it in an inner block so that the log is closed
// before they read it or delete its folder.
class StateHome {
public:
    explicit StateHome(const std::string& value) {
        // An empty optional means the variable was not set at all, which the destructor restores
        // by unsetting it rather than by setting it to an empty string.
        if (const char* old = ::getenv("XDG_STATE_HOME")) old_ = old;
        ::setenv("XDG_STATE_HOME", value.c_str(), 1);
    }
    ~StateHome() {
        if (old_) ::setenv("XDG_STATE_HOME", old_->c_str(), 1);
        else ::unsetenv("XDG_STATE_HOME");
        engine::Log::CloseFile();
    }

private:
    std::optional<std::string> old_;
};

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-state-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the mutable string. On failure
    // it returns null and the caller gets an empty path to assert on.
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

TEST(LogFolder, TheLogGoesToBowstandInTheStateFolder) {
    const std::filesystem::path root = FreshFolder();
    ASSERT_FALSE(root.empty());
    {
        StateHome home(root.string());
        // The warning count below covers everything captured, so lines from earlier tests have to
        // go first.
        engine::Log::ClearCapture();
        app::OpenLogFile();
        EXPECT_TRUE(engine::Log::FileOpen());
        engine::Log::Info("for the bug report");
    }
    std::ifstream in(root / "bowstand/bowstand.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[info] for the bug report"), std::string::npos) << text;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
    std::filesystem::remove_all(root);
}

TEST(LogFolder, AStateFolderThatCannotBeWrittenCostsOneWarning) {
    const std::filesystem::path root = FreshFolder();
    ASSERT_FALSE(root.empty());
    // A plain file stands where the folder should be, so nothing can be created beneath it,
    // whatever rights the user running the test has.
    std::ofstream(root / "not-a-folder") << "x";
    {
        StateHome home((root / "not-a-folder").string());
        engine::Log::ClearCapture();
        app::OpenLogFile();
        EXPECT_FALSE(engine::Log::FileOpen());
        engine::Log::Info("the run goes on");
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(engine::Log::Contains("no log file in", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("the run goes on"));
    std::filesystem::remove_all(root);
}

}  // namespace
