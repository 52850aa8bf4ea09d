// The shipped skeletons against what the game asks of them: every animation the
// animation bridge plays, the events that time the bow and recycle the dead, the
// skins the tables name and the bones projectiles and arms are found by.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/viewer/SkeletonViewer.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "skeleton/Animation.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonModule.h"

namespace {

// Each test gets its own fixture, so the engine, the modules and the tables are set up afresh. The
// engine member is built from Config() before SetUp runs, which means the asset folder and
// headless mode are already fixed when the modules are installed into it.
class CharacterArtTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetsDir = BOWSTAND_ASSETS;
        config.headless = true;
        return config;
    }
    // Load goes through Resources::Get(), so the resources have to be installed before a test body
    // asks for a skeleton. The tables are read straight from the asset folder by path.
    void SetUp() override {
        engine::InstallResources(engine);
        skeleton::InstallSkeleton(engine);
        skeleton::RegisterSkeletonComponents();
        tables = engine::Resources::ReadJsonFile(std::filesystem::path(BOWSTAND_ASSETS) /
                                                 "Resources/Data/StrategyGameData.json");
    }
    // Uses EXPECT, since gtest's fatal checks can't be used in a function that returns a value. A
    // load that throws leaves the pointer null, records both failures and returns null.
    std::shared_ptr<skeleton::SkeletonData> Load(const std::string& path) {
        std::shared_ptr<skeleton::SkeletonData> data;
        EXPECT_NO_THROW(data = engine::Resources::Get().Load<skeleton::SkeletonData>(path)) << path;
        EXPECT_NE(data, nullptr) << path;
        return data;
    }

    engine::Engine engine{Config()};
    nlohmann::json tables;
};

// Gives the times in the order of the animation's keys, and an empty list when no key has the
// name. Callers take the size as the number of times the event fires.
std::vector<float> EventTimes(const skeleton::Animation& animation, const std::string& name) {
    std::vector<float> times;
    for (const skeleton::EventKey& key : animation.events)
        if (key.data && key.data->name == name) times.push_back(key.time);
    return times;
}

// A missing name ends this helper, not the calling test: later names in the list go unchecked and
// the test carries on. An event exactly at the animation's end still passes.
void ExpectAnimations(const skeleton::SkeletonData& data, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const skeleton::Animation* animation = data.FindAnimation(name);
        ASSERT_NE(animation, nullptr) << data.file << " lacks " << name;
        EXPECT_GT(animation->duration, 0.0f) << data.file << " " << name;
        for (const skeleton::EventKey& key : animation->events)
            EXPECT_LE(key.time, animation->duration) << data.file << " " << name << " event after its end";
    }
}

// Where each archetype's projectiles leave from.
const std::map<std::string, std::string> kLaunchBones = {{"101", "wuqi"}, {"104", "chazi"}, {"106", "bone2"},
                                                         {"107", "shou0"}, {"112", "bone2"}, {"113", "bone4"},
                                                         {"116", "bone2"}};

TEST_F(CharacterArtTest, EveryUnitHasWhatTheBattleAsksOfIt) {
    // Growth rows and npc rows are gathered under the character id that the unit table also uses.
    // The set folds rows that repeat a skin into one entry.
    std::map<std::string, std::set<std::string>> skinsNamed;
    for (const auto& row : tables["characterGrowDataConfig"]["characterGrowDataList"])
        skinsNamed[row["characterId"].get<std::string>()].insert(row["skeletonName"].get<std::string>());
    for (const auto& row : tables["npcConfig"]["npcDataList"])
        skinsNamed[row["characterId"].get<std::string>()].insert(row["skeletonName"].get<std::string>());

    int units = 0;
    for (const auto& unit : tables["characterDataConfig"]["characterDataList"]) {
        const std::string id = unit["Id"];
        // Skipped before the count goes up, so the total at the end is of fighting units without
        // the keep.
        if (unit["selfType"] == 4) continue;  // the keep is a base, checked below
        ++units;
        SCOPED_TRACE("unit " + id);
        auto data = Load("Skeleton/Unit/" + unit["resourceFileName"].get<std::string>());
        ASSERT_NE(data, nullptr);
        // The table holds attack ids as strings, and "-1" stands for no second attack.
        const bool second = unit["attackId_2"] != "-1";
        ExpectAnimations(*data, {"IDLE0", "IDLE1", "IDLE2", "MOBILE0", "MOBILE1", "ATTACK0", "BACK", "HIT", "DIE"});
        if (second) ExpectAnimations(*data, {"ATTACK1"});

        // Ragdoll and pure-animation deaths are recycled by the death animation's "dead" event.
        const int deathType = unit["deathType"];
        const auto dead = EventTimes(*data->FindAnimation("DIE"), "dead");
        // The count is exact in both directions: death type 0 must not fire the event at all, and
        // the other types must fire it once, not twice.
        EXPECT_EQ(dead.size(), deathType == 0 ? 0u : 1u);
        if (deathType == 2) {
            // FindBone gives an index, so 0 is a bone that was found and a negative result means
            // there is none.
            EXPECT_GE(data->FindBone("bone"), 0) << "the ragdoll pushes the bone \"bone\"";
        }

        // The blow lands while the attack animation still plays.
        for (const char* attack : {"ATTACK0", "ATTACK1"}) {
            const skeleton::Animation* a = data->FindAnimation(attack);
            // A unit with one attack has no ATTACK1, which is no failure here.
            if (!a) continue;
            const auto hits = EventTimes(*a, "hit");
            EXPECT_FALSE(hits.empty()) << attack;
        }
        // The other half of the check on ATTACK1 above: together they make the animation present
        // exactly when the table gives a second attack.
        if (data->FindAnimation("ATTACK1")) {
            EXPECT_TRUE(second) << "an ATTACK1 nobody plays";
        }

        // An id that neither table names gets an empty set from operator[], so the loop does
        // nothing for it.
        for (const std::string& skin : skinsNamed[id])
            EXPECT_NE(data->FindSkin(skin), nullptr) << "skin " << skin << " named by the tables";
        // Units without an entry in the map have no launch bone to check.
        if (auto bone = kLaunchBones.find(id); bone != kLaunchBones.end()) {
            EXPECT_GE(data->FindBone(bone->second), 0) << "launch bone " << bone->second;
        }
    }
    // Guards the loop itself: a table that lost its rows would otherwise pass without a single
    // skeleton being looked at. Adding or removing a unit means changing this number.
    EXPECT_EQ(units, 19);
}

TEST_F(CharacterArtTest, HeroSkeletonsCarryTheBowCycleAndTheGear) {
    const std::vector<std::string> heroAnimations = {"IDLE", "IDLE1", "MOBILE", "MOBILE1", "BACK", "HIT", "DIE",
                                                     "attack_prepare_bow", "attack_bow"};
    std::vector<std::string> bows, cloths;
    for (const auto& w : tables["weaponConfig"]["weaponDataList"]) bows.push_back(w["weaponSpriteName"]);
    for (const auto& e : tables["equipConfig"]["equipDataList"]) {
        const std::string name = e["equipSpriteName"];
        // Matches the prefix alone, since rfind from position 0 can succeed only at the start.
        // Other equipment has no skin looked up here.
        if (name.rfind("cloth", 0) == 0) cloths.push_back(name);
    }
    // With an empty list the skin checks below would pass without checking anything, so the sizes
    // are settled first.
    ASSERT_EQ(bows.size(), 10u);
    ASSERT_EQ(cloths.size(), 10u);
    // The hero is drawn from four skeletons, and all four must know the same animation names. The
    // bow takes its skins from the weapons, the other three from the clothes.
    for (const char* part : {"Leg", "Body", "Bow", "Cloak"}) {
        SCOPED_TRACE(part);
        auto data = Load(std::string("Skeleton/Hero/") + part);
        ASSERT_NE(data, nullptr);
        ExpectAnimations(*data, heroAnimations);
        for (const std::string& skin : std::string(part) == "Bow" ? bows : cloths)
            EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    }

    auto bow = Load("Skeleton/Hero/Bow");
    const skeleton::Animation* draw = bow->FindAnimation("attack_prepare_bow");
    const auto xing = EventTimes(*draw, "xing"), xingle = EventTimes(*draw, "xingle");
    // Both lists must hold one time before their first entries are compared; indexing an empty
    // vector would be undefined.
    ASSERT_EQ(xing.size(), 1u);
    ASSERT_EQ(xingle.size(), 1u);
    EXPECT_LT(xing[0], xingle[0]) << "the shot becomes possible before the bow is full";

    // The home screen turns the arm by this path under the body's utility root.
    auto body = Load("Skeleton/Hero/Body");
    std::vector<std::string> chain;
    // Climbs from the arm bone to the root, whose negative parent index ends the loop. Putting
    // each name in front makes the chain read from the root down. If the arm bone is missing the
    // chain stays empty and the comparison fails.
    for (int b = body->FindBone("gebo0_1"); b >= 0; b = body->bones[b].parent) chain.insert(chain.begin(), body->bones[b].name);
    EXPECT_EQ(chain, (std::vector<std::string>{"root", "bone", "shenti", "shenti2", "gebo0_1"}));
    EXPECT_GE(body->FindBone("shou"), 0) << "the hero's arrows leave from \"shou\"";
}

TEST_F(CharacterArtTest, BasesStandFlashAndFall) {
    for (const char* base : {"Skeleton/Base/Keep", "Skeleton/Base/Statue"}) {
        auto data = Load(base);
        ASSERT_NE(data, nullptr);
        ExpectAnimations(*data, {"IDLE0", "IDLE1", "HIT", "DIE"});
    }
    auto keep = Load("Skeleton/Base/Keep");
    // The numbered skins are asked of the keep alone; the statue has to have just the animations.
    for (const char* skin : {"1", "2", "3", "4"}) EXPECT_NE(keep->FindSkin(skin), nullptr) << skin;
}

// The viewer lays out every skeleton and frames them; the picture is the contact
// sheet (kept when BOWSTAND_CONTACT_SHEET names a file).
TEST_F(CharacterArtTest, ViewerShowsEverySkeletonAndCyclesItsAnimations) {
    engine::RegisterEngineComponents();
    engine::RegisterRenderComponents();
    app::RegisterViewerComponents();
    engine::InstallRender(engine, true);
    engine.Scenes().LoadScene("SkeletonViewer");
    // The viewer is looked up after the pending scene load has been processed and two frames have
    // run.
    engine.Scenes().ProcessPending();
    engine.StepFrames(2);

    auto* viewer = engine.Scenes().Active().Find("Viewer")->GetComponent<app::SkeletonViewer>();
    ASSERT_NE(viewer, nullptr);
    const auto skeletons = viewer->FindSkeletons();
    EXPECT_EQ(skeletons.size(), 25u);  // 19 units, 2 bases, 4 hero parts
    // Several cells can show the same skeleton in different skins, so distinct data paths are
    // counted, not cells. The set matching the skeleton count means none was left out.
    std::set<std::string> shown;
    for (const auto& cell : viewer->Cells()) {
        ASSERT_NE(cell.animation.Get(), nullptr);
        EXPECT_TRUE(cell.animation->Valid()) << cell.label;
        shown.insert(cell.animation->SkeletonDataPath());
    }
    EXPECT_EQ(shown.size(), skeletons.size());
    EXPECT_GT(viewer->Cells().size(), skeletons.size()) << "units show a player and an opponent skin";

    const auto& first = viewer->Cells().front();
    // The name is copied before stepping, because the cell is held by reference and its animation
    // changes underneath. After 180 frames the cell must be on a different name; coming round to
    // the same one would fail.
    const std::string before = first.animation->AnimationName();
    engine.StepFrames(45 * 4);
    EXPECT_NE(first.animation->AnimationName(), before) << "each cell moves on to its next animation";

    // With the variable set, the picture is written to that path and left there. Without it, the
    // picture goes to the temporary folder and is removed once its existence has been checked.
    const char* keep = std::getenv("BOWSTAND_CONTACT_SHEET");
    const std::filesystem::path sheet = keep ? std::filesystem::path(keep)
                                             : std::filesystem::temp_directory_path() / "bowstand_contact_sheet.png";
    EXPECT_TRUE(engine::RenderModule::Get().Screenshot(sheet));
    EXPECT_TRUE(std::filesystem::exists(sheet));
    if (!keep) std::filesystem::remove(sheet);
}

}  // namespace
