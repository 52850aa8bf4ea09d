/*
 * Drives the sign-in, the leaderboard and its screen against a real temporary data folder. A score
 * goes from PluginManager to GameServicesClient, and one frame later its outcome can be read in
 * the captured log, in the JSON file and in the standings. Tests change settings or game data
 * first and then call SignedIn, because starting the plugins is what signs in and loads the saved
 * board. The cases with damaged, unreadable or oddly named files check what is left on disk as
 * well as what is logged.
 */
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sdk/GameServicesClient.h"
#include "game/sdk/LeaderboardScreen.h"
#include "game/services/PluginManager.h"

using namespace TarnGame;

namespace {

// A data folder on disk for one test, removed afterwards.
struct DiskFolder {
    DiskFolder() {
        // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a
        // writable string. If it fails, path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "bowstand-services-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~DiskFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Reads straight from disk, past the engine's DataFolder and any faults injected there. A file
    // that cannot be opened gives an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path path;
};

// The file name is built from the board's id, "test-board" in the fixture data.
constexpr const char* kBoard = "leaderboard_test-board.json";

// The order of the bases matters: DiskFolder is built first, so its path exists when ServicesTest
// receives it, and is destroyed last, so the folder is removed only after the engine is gone.
class GameServicesTest : public DiskFolder, public ServicesTest {
protected:
    GameServicesTest() : ServicesTest(kFixtures, DiskFolder::path) {}
    explicit GameServicesTest(std::filesystem::path assets) : ServicesTest(std::move(assets), DiskFolder::path) {}

    PluginManager* SignedIn() {
        // Data that a test has already loaded, and perhaps changed, is kept.
        if (!data) LoadGameData();
        PluginManager* plugins = AddService<PluginManager>();
        // The sign-in is answered over the following frames, not inside the call that starts the
        // service.
        engine.StepFrames(3);
        EXPECT_TRUE(GameServicesClient::Instance().IsAuthenticated());
        return plugins;
    }
    // A new client, as on the next launch: it knows only what the data folder holds.
    void Relaunch() {
        engine::Component::Destroy(GameServicesClient::TryInstance());
        // The destruction is carried out in this frame. Asking for Instance() sooner could hand
        // back the old client with its standings still in memory.
        engine.StepFrames(1);
        GameServicesClient& client = GameServicesClient::Instance();
        client.Initialize(true);
        client.Activate();
        client.Authenticate(nullptr);
        engine.StepFrames(1);
    }
};

TEST_F(GameServicesTest, ScoresPersistInTheDataFolderAndTheBestIsKept) {
    PluginManager* plugins = SignedIn();
    EXPECT_TRUE(engine::Log::Contains("You've successfully logged in"));
    plugins->SubmitScore(42);
    engine.StepFrames(1);
    EXPECT_TRUE(engine::Log::Contains("Update Score Success"));
    plugins->SubmitScore(17);
    engine.StepFrames(1);

    const nlohmann::json saved = nlohmann::json::parse(Read(kBoard));
    EXPECT_EQ(saved["leaderboard"], "test-board");
    EXPECT_EQ(saved["player"], "Tester");
    // The later 17 is below 42, so it raises the count of submissions to 2 and leaves the best
    // alone.
    EXPECT_EQ(saved["best"], 42);
    EXPECT_EQ(saved["submissions"], 2);

    Relaunch();
    const auto standings = GameServicesClient::Instance().Standings("test-board");
    // Two rivals from the fixture data and the local player, whose 42 can only have come from the
    // file.
    ASSERT_EQ(standings.size(), 3u);
    EXPECT_EQ(standings[0].player, "Rival A");
    EXPECT_EQ(standings[1].player, "Tester");
    EXPECT_EQ(standings[1].score, 42);
    EXPECT_TRUE(standings[1].local);
}

TEST_F(GameServicesTest, NothingIsSentWhileSignedOut) {
    // Must be set before the plugins start, as they sign in at once. SignedIn cannot be used here
    // because it expects success.
    GameServicesClient::Instance().settings.signInFails = true;
    LoadGameData();
    PluginManager* plugins = AddService<PluginManager>();
    engine.StepFrames(3);
    EXPECT_TRUE(engine::Log::Contains("Login failed for some reason"));
    plugins->SubmitScore(99);
    engine.StepFrames(2);
    // The shorter text matches both the success and the failure message, so neither callback may
    // have run.
    EXPECT_FALSE(engine::Log::Contains("Update Score"));
    EXPECT_FALSE(std::filesystem::exists(DiskFolder::path / kBoard));
}

TEST_F(GameServicesTest, ACorruptLeaderboardFileIsKeptAsideAndTheBoardStartsEmpty) {
    // Damaged in two ways: "best" is a string, and the closing brace is missing.
    engine::DataFolder::Write(kBoard, R"({"leaderboard": "test-board", "player": "Tester", "best": "many")");
    PluginManager* plugins = SignedIn();
    const auto standings = GameServicesClient::Instance().Standings("test-board");
    EXPECT_EQ(standings.size(), 2u) << "rivals only";
    EXPECT_TRUE(engine::Log::Contains("leaderboard file leaderboard_test-board.json is not a valid standing",
                                      engine::LogLevel::Error));
    bool kept = false;
    // rfind with position 0 tests for a prefix. The rest of the name is not fixed, so the folder
    // has to be searched.
    for (const auto& entry : std::filesystem::directory_iterator(DiskFolder::path))
        kept = kept || entry.path().filename().string().rfind("leaderboard_test-board.json.corrupt-", 0) == 0;
    EXPECT_TRUE(kept);

    plugins->SubmitScore(5);
    engine.StepFrames(1);
    EXPECT_EQ(nlohmann::json::parse(Read(kBoard))["best"], 5);
}

TEST_F(GameServicesTest, ALeaderboardFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string saved = R"({"leaderboard": "test-board", "player": "Tester", "best": 70, "submissions": 3})";
    engine::DataFolder::Write(kBoard, saved);
    // Only reading this one file fails; writing it would still succeed. The unchanged content
    // therefore proves that the client chose not to write, not that it was unable to.
    engine.GetModule<engine::DataFolderModule>()->InjectFaults(
        [](std::string_view name, bool writing) { return !writing && name == kBoard ? EACCES : 0; });
    PluginManager* plugins = SignedIn();
    plugins->SubmitScore(5);
    engine.StepFrames(1);
    EXPECT_TRUE(engine::Log::Contains("leaderboard file leaderboard_test-board.json could not be read; it is left as it is",
                                      engine::LogLevel::Error));
    EXPECT_EQ(Read(kBoard), saved);
}

TEST_F(GameServicesTest, StandingsOfTheWrongShapeAreRejected) {
    // In order: no text, an array instead of an object, another board's id, a negative count, a
    // player that is not a string, and a best score that is not an integer.
    for (const char* text : {"", "[]", R"({"leaderboard": "other", "player": "x", "best": 1, "submissions": 1})",
                             R"({"leaderboard": "test-board", "player": "x", "best": 1, "submissions": -1})",
                             R"({"leaderboard": "test-board", "player": 3, "best": 1, "submissions": 1})",
                             R"({"leaderboard": "test-board", "player": "x", "best": 1.5, "submissions": 1})"})
        EXPECT_FALSE(LeaderboardStore::Parse(text, "test-board").has_value()) << text;
    // A null best with no submissions is valid and stands for a player who has not scored yet,
    // which differs from a best of 0.
    const auto empty = LeaderboardStore::Parse(R"({"leaderboard": "test-board", "player": "x", "best": null, "submissions": 0})",
                                               "test-board");
    ASSERT_TRUE(empty.has_value());
    EXPECT_FALSE(empty->best.has_value());
}

TEST_F(GameServicesTest, ALeaderboardIdThatIsNoPlainNameTouchesNoFile) {
    // Changed before SignedIn, which keeps loaded data, so the plugins start with this id.
    LoadGameData().pluginManagerConfig.androidLeaderBoardKey = "../escape";
    PluginManager* plugins = SignedIn();
    plugins->SubmitScore(10);
    engine.StepFrames(1);
    EXPECT_TRUE(engine::Log::Contains("Update Score Fail"));
    EXPECT_TRUE(engine::Log::Contains("is not a plain name", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(DiskFolder::path.parent_path() / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(DiskFolder::path / "leaderboard_..json"));
}

// The screen in the shipped content.
class LeaderboardScreenTest : public GameServicesTest {
protected:
    LeaderboardScreenTest() : GameServicesTest(kShipped) {}
};

TEST_F(LeaderboardScreenTest, TheScreenListsTheBoardWithTheLocalPlayerMarked) {
    PluginManager* plugins = SignedIn();
    GameServicesClient& client = GameServicesClient::Instance();
    // With three rows shown and a score below all rivals, the player falls outside the list and is
    // added as a fourth row, with the true rank of rivals + 1 and not 4.
    client.settings.shownRows = 3;
    plugins->SubmitScore(1);  // below every rival
    engine.StepFrames(1);
    plugins->ShowLeaderBoard();
    ASSERT_NE(client.Screen(), nullptr);
    auto* screen = client.Screen()->GetComponent<LeaderboardScreen>();
    ASSERT_NE(screen, nullptr);
    const std::size_t rivals = client.settings.rivals.size();
    ASSERT_EQ(screen->Rows().size(), 4u) << "three best and the local player's own row";
    // The player's own row comes last because its rank lies below the rows shown.
    engine::Node* own = screen->Rows().back().Get();
    EXPECT_EQ(own->Find("Rank")->GetComponent<engine::Text>()->GetText(), std::to_string(rivals + 1));
    EXPECT_EQ(own->Find("Score")->GetComponent<engine::Text>()->GetText(), "1");
    EXPECT_EQ(own->GetComponent<engine::Image>()->Color(), screen->localColor);
    EXPECT_EQ(screen->Rows().front().Get()->Find("Name")->GetComponent<engine::Text>()->GetText(),
              client.settings.rivals.front().player);
    engine.StepFrames(1);
    engine::RenderModule::Get().DrawFrame();

    screen->closeButton->Press();
    // Pressing the button only asks for the close; the screen is gone after the next frame.
    engine.StepFrames(1);
    EXPECT_EQ(client.Screen(), nullptr);
}

}  // namespace
