/*
 * Checks which URLs may be handed to the system and how the opener program is started. IsAllowed
 * judges the text alone; Open refuses what it rejects, then records the URL or launches the
 * program named in the constructor. Running() counts launched children until a frame collects
 * them, so a test that waits for one must step the engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "TempDir.h"

using namespace engine;

TEST(UrlOpener, OnlyWebAndMailLinksAreAllowed) {
    for (const char* url : {"https://example.com/app?id=1", "http://example.com", "HTTPS://example.com/",
                            "mailto:dev@example.com?subject=To%3ABowstand&body=To%20the%20developer%20team%21"})
        EXPECT_TRUE(UrlOpenerModule::IsAllowed(url)) << url;
    // Blanks and line breaks are refused, and so is anything before the scheme, which keeps an
    // argument from starting with a dash and being read as an option.
    for (const char* url : {"", "https:", "https://", "file:///etc/passwd", "javascript:alert(1)", "mailto:",
                            "example.com", "-n https://example.com", "https://example.com/a b",
                            "https://example.com/\n--help", "ftp://example.com", ":https://x"})
        EXPECT_FALSE(UrlOpenerModule::IsAllowed(url)) << url;
}

TEST(UrlOpener, HeadlessRunsRecordWithoutStartingAnything) {
    Engine engine;
    Log::ClearCapture();
    // Nothing could be started from this path, so the calls that return true show that no launch
    // is tried.
    UrlOpenerModule& opener = engine.EmplaceModule<UrlOpenerModule>(UrlOpenerModule::Mode::RecordOnly, "/nonexistent/opener");
    EXPECT_TRUE(UrlOpener::Open("https://example.com/store"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(UrlOpener::Open("mailto:dev@example.com"));
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://example.com/store", "mailto:dev@example.com"}));
    EXPECT_EQ(opener.Running(), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "the refused URL";
}

TEST(UrlOpener, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell) {
    TempDir dir;
    const std::filesystem::path script = dir / "opener";
    // Writes how many arguments it got and the first one, verbatim.
    TempDir::WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    // A newly written file is not executable, and the script could not be started without this.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Engine engine;
    UrlOpenerModule& opener = engine.EmplaceModule<UrlOpenerModule>(UrlOpenerModule::Mode::Launch, script.string());
    // A shell would split or expand the semicolon, the backquotes and the dollar forms. Passed as
    // one argument they arrive unchanged, so the script writes 1, a bar and the same text.
    const std::string url = "https://example.com/?q=a;touch${IFS}pwned&x=`id`|$(id)";
    ASSERT_TRUE(opener.Open(url));
    // Ten seconds bound the wait, so an opener that never ends fails the test and does not hang
    // it.
    const auto start = std::chrono::steady_clock::now();
    while (opener.Running() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) engine.StepFrames(1);
    EXPECT_EQ(opener.Running(), 0u) << "the finished opener is reaped in PreUpdate";
    EXPECT_EQ(TempDir::ReadFile(dir / "opener.out"), "1|" + url);
    EXPECT_EQ(TempDir::List(dir.Path()), (std::vector<std::string>{"opener", "opener.out"}));
}

TEST(UrlOpener, AnOpenerThatCannotStartIsAnError) {
    Engine engine;
    Log::ClearCapture();
    UrlOpenerModule opener(UrlOpenerModule::Mode::Launch, "bowstand-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.com/"));
    // Opened() lists only URLs that were really handed over, so a failed start leaves no entry.
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_TRUE(Log::Contains("bowstand-no-such-opener", LogLevel::Error));
}
