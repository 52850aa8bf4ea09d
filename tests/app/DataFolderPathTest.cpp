// Where the saves go when no --data-dir is given: the XDG data folder when it is an
// absolute path, else the home folder's; a relative one would scatter the saves over
// whatever folders the game is started from.
#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Paths.h"

namespace {

TEST(DataFolderPath, OnlyAnAbsoluteXdgDataHomeIsTaken) {
    std::optional<std::string> old;
    if (const char* value = ::getenv("XDG_DATA_HOME")) old = value;
    const std::string home = ::getenv("HOME") ? ::getenv("HOME") : "";
    ASSERT_FALSE(home.empty());
    const struct {
        const char* xdg;
        std::string expected;
    } cases[] = {{"/srv/games", "/srv/games/bowstand"},
                 {"games/saves", home + "/.local/share/bowstand"},
                 {"", home + "/.local/share/bowstand"}};
    for (const auto& c : cases) {
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        EXPECT_EQ(app::FindDataDir(""), c.expected) << '"' << c.xdg << '"';
    }
    EXPECT_EQ(app::FindDataDir("/given"), "/given") << "--data-dir wins";
    if (old) ::setenv("XDG_DATA_HOME", old->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
