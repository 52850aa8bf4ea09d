/*
 * Runs the gallery scene once per language and checks that the texts on screen are that language's
 * own. Each run gets a scripted click, writes a JSON report of what was shown and logged, and is
 * compared with the localization table shipped for the language. The language is asked for by
 * device code or by the game's code, while the table is found by the game's name for it, so a
 * wrong mapping between them shows as a text mismatch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "game/framework/SaveHelper.h"
#include "game/ui/LanguageType.h"

namespace {

// Runs the UI gallery headless in a language, with a scripted tap on its world
// target's collider near the end, and reads the report.
class UiGalleryTest : public ::testing::TestWithParam<TarnGame::LanguageType> {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("bowstand-gallery-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The click lands at frame 80 of the 84 that Run plays, leaving a few frames for its toast
        // to appear and still be up when the report is taken. Move both numbers together.
        std::ofstream(dir / "input.json") << R"([{"frame": 80, "click": "Target"}])";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    nlohmann::json Run(const std::string& language) {
        app::RunOptions options;
        options.headless = true;
        options.scene = "UiGallery";
        options.frames = 84;
        options.language = language;
        options.dataDir = (dir / "data").string();
        options.inputScript = (dir / "input.json").string();
        options.reportFile = (dir / "report.json").string();
        // Set the variable to a folder to get one picture per language; unset, no screenshot is
        // asked for.
        if (const char* shots = std::getenv("BOWSTAND_GALLERY_SCREENSHOTS"))
            options.screenshotFile = std::string(shots) + "/gallery-" + language + ".png";
        app::GameApp game(options, nullptr);
        EXPECT_EQ(game.Run(), 0);
        std::ifstream in(options.reportFile);
        // Unlike a parse with exceptions off, this throws on a missing or broken report, which
        // fails the test at once.
        return nlohmann::json::parse(in);
    }
    std::filesystem::path dir;
};

// --lang takes a device language or the game's code: half the runs use each.
std::string CodeOf(TarnGame::LanguageType type) {
    // Indexed by the enum's value, so the order must follow it. Value 2 gives "fr" from here,
    // while value 3 gives the game's own name and its entry goes unread. A further language with
    // an even value needs an entry, or the read runs past the end.
    static constexpr const char* kDevice[] = {"en", "zh-CN", "fr", "de", "it", "ru", "es", "pt-BR", "th", "tr"};
    const int index = static_cast<int>(type);
    return index % 2 ? TarnGame::LanguageTypeName(type) : kDevice[index];
}

}  // namespace

TEST_P(UiGalleryTest, ShowsTheLanguagesOwnTextsAndReportsTheStack) {
    const TarnGame::LanguageType language = GetParam();
    const nlohmann::json report = Run(CodeOf(language));
    const nlohmann::json& ui = report["state"]["ui"];
    EXPECT_EQ(ui["stack"], nlohmann::json::array({"Toast"}));

    const auto table = TarnGame::SaveHelper::ReadData(
        std::string(BOWSTAND_ASSETS) + "/Resources/LTLocalization/" + TarnGame::LanguageTypeName(language) + ".json", true);
    // Fatal, because the table is dereferenced below.
    ASSERT_TRUE(table) << "the shipped table " << TarnGame::LanguageTypeName(language);
    std::set<std::string> shown;
    // Path and text are joined into one key, so a single lookup proves that the right text stands
    // in the right label.
    for (const auto& label : ui["texts"]) shown.insert(label["path"].get<std::string>() + "=" + label["text"].get<std::string>());
    const std::string dialog = "Canvas/Gallery/Dialogs/Dialog0/UiCommonView/background/";
    EXPECT_TRUE(shown.count(dialog + "describe=" + table->LanguageData.at("14"))) << "the dialog speaks the language";
    EXPECT_TRUE(shown.count(dialog + "confirm/Text=" + table->LanguageData.at("1018"))) << "and so does its button";
    // This text depends on the click, so it also shows that the input script reached the world
    // target.
    EXPECT_TRUE(shown.count("Canvas/Toast/Prefab/FloatText/FloatText=" + table->LanguageData.at("1022")))
        << "the scripted click tapped the target's collider";
    for (const auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

// Names each case after its language, so a failure says which one. GoogleTest needs these names to
// be unique and free of characters such as hyphens, which rules out the device codes.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, UiGalleryTest, ::testing::ValuesIn(TarnGame::kAllLanguages),
                         [](const auto& info) { return std::string(TarnGame::LanguageTypeName(info.param)); });
