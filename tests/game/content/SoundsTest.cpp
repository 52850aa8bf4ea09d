// The shipped sounds: every tone and track that the tables and the game name is
// there, synthesises, and sits in the mix with the others.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempDir.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

const std::filesystem::path kAssets = BOWSTAND_ASSETS;
const std::set<std::string> kMusic = {"homebg", "fightbg"};

json ReadJson(const std::filesystem::path& file) { return json::parse(TempDir::ReadFile(file)); }

// Every name in backticks in the guide's "Sounds" section; field names among them
// are dropped by the caller.
std::set<std::string> GuideNames() {
    const std::string guide = TempDir::ReadFile(std::filesystem::path(BOWSTAND_SOURCE_DIR) / "docs/content-names.md");
    const std::size_t from = guide.find("\n## Sounds");
    if (from == std::string::npos) return {};
    const std::size_t to = guide.find("\n## ", from + 1);
    const std::string section = guide.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::set<std::string> names;
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t open = section.find('`'); open != std::string::npos; open = section.find('`', open + 1)) {
        const std::size_t close = section.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string name = section.substr(open + 1, close - open - 1);
        if (!name.empty() && std::all_of(name.begin(), name.end(), isNameChar)) names.insert(name);
        open = close;
    }
    return names;
}

// Walks a table: every key it uses, and every tone its records name.
void CollectTableNames(const json& node, std::set<std::string>& keys, std::set<std::string>& tones) {
    if (node.is_array()) {
        for (const json& item : node) CollectTableNames(item, keys, tones);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            keys.insert(key);
            if ((key == "toneName" || key == "deathTone") && value.is_string() && !value.get<std::string>().empty())
                tones.insert(value.get<std::string>());
            CollectTableNames(value, keys, tones);
        }
    }
}

double Decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

// Peak and RMS of a stretch of samples, as a fraction of full scale.
struct Level {
    double peak = 0.0, rms = 0.0, offset = 0.0;
};

Level Measure(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    Level level;
    double sum = 0.0, squares = 0.0;
    to = std::min(to, samples.size());
    for (std::size_t i = from; i < to; ++i) {
        const double v = samples[i] / 32768.0;
        level.peak = std::max(level.peak, std::abs(v));
        sum += v;
        squares += v * v;
    }
    if (to > from) {
        level.rms = std::sqrt(squares / static_cast<double>(to - from));
        level.offset = sum / static_cast<double>(to - from);
    }
    return level;
}

// The RMS of the loudest 50 ms: how loud a clip sounds when it lands.
double LoudestWindow(const engine::AudioClip& clip) {
    const auto& s = clip.Samples();
    const std::size_t window = static_cast<std::size_t>(clip.SampleRate() / 20);
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double v = s[i] / 32768.0;
        sum += v * v;
        if (i >= window) {
            const double old = s[i - window] / 32768.0;
            sum -= old * old;
        }
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(std::min(window, std::max<std::size_t>(s.size(), 1))));
}

class SoundsTest : public ::testing::Test {
protected:
    // Synthesis is the slow part, so every clip is made once for the whole suite.
    static void SetUpTestSuite() {
        std::set<std::string> keys;
        for (const char* table : {"StrategyGameData", "ArcheryGameData", "TarnGameData"}) {
            const auto file = kAssets / "Resources/Data" / (std::string(table) + ".json");
            if (!std::filesystem::exists(file)) continue;
            const json data = ReadJson(file);
            CollectTableNames(data, keys, tableTones);
            for (const char* list : {"toneAudioClipList", "musicAudioClipList"})
                if (data.contains(list))
                    for (const json& path : data[list]) configured.push_back(path.get<std::string>());
        }
        for (const std::string& name : GuideNames())
            if (!keys.count(name)) names.insert(name);

        engine::EngineConfig config;
        config.assetsDir = kAssets;
        engine::Engine engine{config};
        engine::InstallResources(engine);
        engine::InstallAudio(engine, true);
        for (const std::string& name : names) {
            try {
                if (auto clip = engine::Resources::Get().Load<engine::AudioClip>("Audio/" + name)) clips[name] = clip;
            } catch (const std::exception& error) {
                failures[name] = error.what();
            }
        }
    }
    static void TearDownTestSuite() {
        clips.clear();
        names.clear();
        tableTones.clear();
        failures.clear();
        configured.clear();
    }

    static std::set<std::string> names;       // every sound the guide names
    static std::set<std::string> tableTones;  // every tone a table record names
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    static std::map<std::string, std::string> failures;
    static std::vector<std::string> configured;  // the clip paths the framework's lists hold
};

std::set<std::string> SoundsTest::names;
std::set<std::string> SoundsTest::tableTones;
std::map<std::string, std::shared_ptr<const engine::AudioClip>> SoundsTest::clips;
std::map<std::string, std::string> SoundsTest::failures;
std::vector<std::string> SoundsTest::configured;

}  // namespace

TEST_F(SoundsTest, EveryNamedSoundIsShippedAndSynthesises) {
    ASSERT_GE(names.size(), 30u) << "the guide's Sounds section was not found or lost its list";
    for (const std::string& music : kMusic) EXPECT_TRUE(names.count(music)) << music;
    for (const std::string& tone : tableTones) EXPECT_TRUE(names.count(tone)) << "a table names the tone '" << tone << "' the guide lacks";
    for (const std::string& path : configured)
        EXPECT_TRUE(path.rfind("Audio/", 0) == 0 && names.count(path.substr(6))) << "the framework lists '" << path << "', which is not a shipped sound";
    for (const auto& [name, error] : failures) ADD_FAILURE() << error;
    for (const std::string& name : names) {
        if (failures.count(name)) continue;
        const auto clip = clips.find(name);
        if (clip == clips.end() || !clip->second) {
            ADD_FAILURE() << "no clip at Audio/" << name;
            continue;
        }
        EXPECT_EQ(clip->second->Name(), name);
        EXPECT_FALSE(clip->second->Samples().empty()) << name;
    }
}

TEST_F(SoundsTest, ClipsAreAudibleUnclippedCentredAndEquallyLoud) {
    for (const auto& [name, clip] : clips) {
        const Level level = Measure(clip->Samples(), 0, clip->Samples().size());
        // The synthesiser clamps at full scale, so a peak that close means the mix was cut off.
        EXPECT_LT(level.peak, 0.95) << name << " clips at " << Decibels(level.peak) << " dBFS";
        // A narrow pulse wave carries an offset that thumps with every note and eats headroom.
        EXPECT_LT(std::abs(level.offset), 0.01) << name << " is off centre";
        // Effects that land much softer are lost in a battle; much louder ones drown the others.
        const double loudest = Decibels(LoudestWindow(*clip));
        EXPECT_GT(loudest, -18.0) << name << " is too quiet";
        EXPECT_LT(loudest, -7.0) << name << " is too loud";
    }
}

TEST_F(SoundsTest, TonesAreShortAndEndReleased) {
    for (const auto& [name, clip] : clips) {
        if (kMusic.count(name)) continue;
        // Battle tones stack many at once; only the result jingles may ring for seconds.
        EXPECT_LE(clip->Length(), tableTones.count(name) ? 1.5f : 8.0f) << name;
        const auto& s = clip->Samples();
        const std::size_t tail = static_cast<std::size_t>(clip->SampleRate() * 0.002);
        EXPECT_LT(Measure(s, s.size() - std::min(tail, s.size()), s.size()).peak, 0.03) << name << " ends on a click";
    }
}

TEST_F(SoundsTest, MusicLoopsWholeBarsWithoutAGap) {
    for (const std::string& name : kMusic) {
        if (!clips.count(name)) continue;  // reported by the test above
        const auto& clip = clips[name];
        const json recipe = ReadJson(kAssets / "Resources/Audio" / (name + ".json"));
        // A fixed length is what makes a recipe loop: the tail folds onto the start.
        if (!recipe.contains("length")) {
            ADD_FAILURE() << name << " is not marked to loop";
            continue;
        }
        const double length = recipe["length"].get<double>();
        EXPECT_GE(length, 30.0) << name;
        EXPECT_LE(length, 60.0) << name;
        EXPECT_NEAR(clip->Length(), length, 1.0 / clip->SampleRate()) << name;

        // Every sequenced part fills the loop exactly, so no part drifts against
        // the others or stops short of the seam.
        for (std::size_t v = 0; v < recipe["voices"].size(); ++v) {
            const json& voice = recipe["voices"][v];
            if (!voice.contains("notes")) continue;
            double beats = 0.0;
            for (const json& note : voice["notes"]) {
                const std::string text = note.get<std::string>();
                const std::size_t colon = text.find(':');
                beats += colon == std::string::npos ? 1.0 : std::stod(text.substr(colon + 1));
            }
            const double span = voice.value("start", 0.0) + beats * voice.value("repeat", 1) * 60.0 / voice.value("tempo", 120.0);
            EXPECT_NEAR(span, length, 0.001) << name << " voices[" << v << "]";
        }

        // Both sides of the seam play: no silent gap where the track wraps.
        const auto& s = clip->Samples();
        const std::size_t half = static_cast<std::size_t>(clip->SampleRate() / 2);
        EXPECT_GT(Decibels(Measure(s, 0, half).rms), -35.0) << name << " starts in silence";
        EXPECT_GT(Decibels(Measure(s, s.size() - half, s.size()).rms), -35.0) << name << " ends in silence";
    }
}
