// The shipped program in a window (the offscreen video driver and the dummy sound
// device stand for the desktop's): told to quit during a battle, as closing the
// window or a SIGTERM does, it shuts down in order and exits 0, its log written to
// the state folder as well.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(WindowQuit, QuittingDuringABattleExitsZero) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-quit-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // The GL driver behind the offscreen video leaks at exit, out of anyone's reach.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::setenv("XDG_STATE_HOME", (pattern + "/state").c_str(), 1);
        ::execl(BOWSTAND_PROGRAM, BOWSTAND_PROGRAM, "--scene", "FightScene", "--autoplay", "--data-dir", pattern.c_str(),
                "--time-url", "http://127.0.0.1:1/times.php", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The log names the battle once it runs, with its sounds on the mixer.
    std::string log;
    bool sent = false;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        log.append(buffer, static_cast<std::size_t>(n));
        if (!sent && log.find("autoplay: battle 1 at") != std::string::npos) {
            ::kill(game, SIGTERM);
            sent = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(game, &status, 0);
    std::ifstream file(pattern + "/state/bowstand/bowstand.log");
    const std::string logFile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(pattern);
    EXPECT_NE(logFile.find("] [info] autoplay: battle 1 at"), std::string::npos) << logFile;
    EXPECT_TRUE(sent) << log;
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_NE(log.find("window renderer: "), std::string::npos) << "the log says how the window draws\n" << log;
    EXPECT_NE(log.find(" frames in "), std::string::npos) << "and at what rate it ran\n" << log;
}

}  // namespace
