// The autopilot's bow: lobbed shots at the nearest opponent, loosed when the bow is full.
#include "game/battle/BattleAutopilot.h"
#include "tests/game/battle/HeroFixture.h"

namespace battletest {
namespace {

using TarnGame::BattleAutopilot;

TEST(AutopilotLob, TheAimPointsAnArcThroughTheTarget) {
    const glm::vec3 origin{0.0f, 1.0f, 0.0f};
    const float speed = 15.0f;
    const float gravity = 9.81f;
    for (const glm::vec3 target : {glm::vec3(8.0f, 0.5f, 0.0f), glm::vec3(15.0f, 1.0f, 0.0f), glm::vec3(4.0f, 3.0f, 0.0f)}) {
        glm::vec3 aim;
        ASSERT_TRUE(BattleAutopilot::LobPoint(origin, target, speed, gravity, aim));
        const glm::vec2 d = glm::normalize(glm::vec2(aim - origin));
        // Where an arrow at that angle is when it has come as far forward as the target.
        const float t = (target.x - origin.x) / (speed * d.x);
        EXPECT_NEAR(origin.y + speed * d.y * t - 0.5f * gravity * t * t, target.y, 1e-3f);
    }
    glm::vec3 aim;
    EXPECT_FALSE(BattleAutopilot::LobPoint(origin, {40.0f, 1.0f, 0.0f}, speed, gravity, aim)) << "out of reach";
    EXPECT_FALSE(BattleAutopilot::LobPoint(origin, {-5.0f, 1.0f, 0.0f}, speed, gravity, aim)) << "behind";
}

TEST_F(HeroTest, TheAutopilotShootsTheNearestOpponentWhenTheBowIsFull) {
    OpenQuiet();
    auto* pilot = flow->GetNode()->AddComponent<BattleAutopilot>();
    pilot->decisionInterval = 1e6f;  // no summons: the arrows are the only blows
    // Nothing but the base, beyond the arrows' reach: the bow is held.
    Seconds(4.0f);
    EXPECT_EQ(pilot->Shots(), 0u);
    EXPECT_TRUE(walk->BowIsFull);

    const auto& units = Data().characterDataConfig.characterDataDictionary;
    const TarnGame::BornConfig near(hero->GetNode()->Position() + glm::vec3(7.0f, 0.0f, 0.0f));
    const TarnGame::BornConfig far(hero->GetNode()->Position() + glm::vec3(12.0f, 0.0f, 0.0f));
    std::shared_ptr<TarnGame::NPCData> variant;
    for (const auto& [id, record] : Data().npcConfig.npcDataDictionary)
        if (record->characterId == "100") variant = record;
    ASSERT_NE(variant, nullptr);
    Character* second = loader->GenerateOneUnit(units.at("100"), TeamType::Opponent, &far, variant);
    Character* first = loader->GenerateOneUnit(units.at("100"), TeamType::Opponent, &near, variant);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BattleAutopilot::NearestOpponent(hero->AimPoint), first);
    Seconds(0.2f);
    EXPECT_EQ(pilot->Shots(), 1u);
    EXPECT_EQ(Shots(), 1u) << "one arrow for one full draw";
    Seconds(1.5f);
    EXPECT_LT(first->Blood(), first->MaxBlood()) << "the arrow fell on the nearest opponent";
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace battletest
