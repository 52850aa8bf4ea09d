// Whole battles on the shipped content: set-up, kills and their energy, and the
// one result 1.5 s after the first decisive death.
#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Image.h"
#include "game/framework/ResourceManager.h"
#include "game/screens/battle/BloodPanel.h"
#include "tests/support/CanvasPixels.h"

namespace battletest {
namespace {

// Opens battles on the shipped stage through the fixture, steps the engine, then judges the
// outcome from the events the fixture records in posts and from the live team lists. Some tests
// let the sides fight it out. Others force a death with SwitchToDeathMovement, so that the moment
// of decision is known exactly. A battle has to be opened before flow or loader is read, and game
// time has to be stepped before a result can appear. Tolerances of 1.5 * kFrame, about 0.033 s,
// allow for a result landing on a whole frame.
constexpr double kFrame = 1.0 / 45.0;

class BattleFlowTest : public BattleTest {
protected:
    // The sizes are asserted before anything is indexed. The player's side needs two entries
    // because the hero stands behind his base, while the opponents may have nothing but theirs. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void ExpectBasesFirst() {
        ASSERT_GE(loader->PlayerTeamList.size(), 2u);
        ASSERT_FALSE(loader->OpponentTeamList.empty());
        EXPECT_EQ(loader->PlayerTeamList[0].Get(), flow->playerBase.Get());
        EXPECT_EQ(loader->OpponentTeamList[0].Get(), flow->enemyBase.Get());
    }
    // Wins and losses are added together, so two of one kind or one of each both show up as 2 and
    // break the rule of a single result.
    std::size_t ResultCount() const {
        return PostsOf(TarnEventType::GAME_WIN).size() + PostsOf(TarnEventType::GAME_FAIL).size();
    }
    // The first death of a base or the hero.
    const Posted* DecisiveDeath() const {
        // The posts are walked in the order they were recorded, so the first match is the death
        // that decided the battle. The pointer returned points into posts and is good only while
        // that list is left alone.
        for (const Posted& post : posts) {
            if (post.type != TarnEventType::CHARACTER_DEAD) continue;
            // A sender that is no Character casts to null and is passed over.
            auto* dead = dynamic_cast<Character*>(post.sender);
            if (dead && (dead->isBase || dead == flow->Player())) return &post;
        }
        return nullptr;
    }
    Character* NewestOpponent() const { return loader->OpponentTeamList.back().Get(); }
    // Default hit data for deaths that a test forces, with no strike behind them.
    static const DamageInfo kNoHit;
};
const DamageInfo BattleFlowTest::kNoHit{};

TEST_F(BattleFlowTest, StageOneFightsToASingleResultWithoutErrors) {
    Open("1001");
    ExpectBasesFirst();
    EXPECT_EQ(loader->PlayerTeamList[1].Get(), flow->Player());
    EXPECT_EQ(flow->CurrentMp(), Data().stageDataConfig.Get("1001").initEnergy);
    EXPECT_FLOAT_EQ(flow->enemyBase->MaxBlood(), static_cast<float>(Data().stageDataConfig.Get("1001").statueHp));

    // The opponents march on the hero, who stands by his keep without his bow.
    const int limit = 300 * kFps;
    // Declared outside the loop because the check after it needs the final value: a battle that
    // never ends leaves frame equal to limit, which is 300 seconds' worth of steps.
    int frame = 0;
    for (; frame < limit && ResultCount() == 0; ++frame) {
        engine.StepFrames(1);
        // Looked at once every kFps frames, and only while the battle is undecided, since units
        // leave their team list when they die and the decisive death may be a base's.
        if (frame % kFps == 0 && !flow->GameEnd()) ExpectBasesFirst();
    }
    ASSERT_LT(frame, limit) << "the battle was not decided";
    // Twice the result delay, so a second result would have had time to arrive before the count
    // below.
    Seconds(3.0f);

    ASSERT_EQ(ResultCount(), 1u);
    const Posted* decisive = DecisiveDeath();
    ASSERT_NE(decisive, nullptr);
    // Exactly one result exists by now, so whichever list isn't empty holds it at index 0.
    const auto results = PostsOf(TarnEventType::GAME_FAIL).empty() ? PostsOf(TarnEventType::GAME_WIN)
                                                                    : PostsOf(TarnEventType::GAME_FAIL);
    EXPECT_NEAR(results[0].gameTime - decisive->gameTime, FightSceneManager::kResultDelay, 1.5 * kFrame);
    EXPECT_EQ(results[0].sender, flow);
    // Fails only when the loader counted a spawn but no CHARACTER_BORN was posted. With TotalCount
    // at 0 the missing event is accepted.
    EXPECT_FALSE(PostsOf(TarnEventType::CHARACTER_BORN).empty() && loader->TotalCount != 0);
    EXPECT_FALSE(PostsOf(TarnEventType::CHANGE_BLOOD).empty()) << "nobody was hit";
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(BattleFlowTest, KillsCreditEnergyBeforeLaterListenersSeeIt) {
    OpenQuiet();
    // Stands in for the HUD, which registers after the battle manager.
    std::vector<std::int32_t> seen;
    struct Hud {
        FightSceneManager* flow;
        std::vector<std::int32_t>* seen;
        // Reads the energy while the event is still being handed round, which is what shows
        // whether the credit came earlier.
        void OnDead(engine::Object*, const TarnGame::TarnEventArgs&) { seen->push_back(flow->CurrentMp()); }
    } hud{flow, &seen};
    auto callback = TarnGame::TarnEventCallback::Of<&Hud::OnDead>(&hud);
    // Added after OpenQuiet has set the battle up, so this listener stands behind the manager's
    // own. Registered earlier, it could see the energy before the credit.
    TarnGame::TarnEventManager::Instance().AddListener(TarnEventType::CHARACTER_DEAD, callback);

    const std::int32_t start = flow->CurrentMp();
    auto swordsman = Data().characterDataConfig.characterDataDictionary.at("100");
    auto variant = Data().npcConfig.npcDataDictionary.at("10001");
    Character* opponent = loader->GenerateOneUnit(swordsman, TeamType::Opponent, nullptr, variant);
    Character* ally = loader->GenerateOneUnit(swordsman, TeamType::Player);
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(opponent->MpProvide, variant->mpProvide);
    Seconds(0.2f);

    // The order matters for the two readings below: with a start of 10 and an mpProvide of 3, the
    // opponent's death gives 13 and the ally's leaves it at 13.
    opponent->SwitchToDeathMovement(kNoHit, false);
    ally->SwitchToDeathMovement(kNoHit, false);
    // The callback points at the local hud, so it has to go before the test returns. It is removed
    // ahead of the ASSERTs, which can leave the function early.
    TarnGame::TarnEventManager::Instance().RemoveListener(TarnEventType::CHARACTER_DEAD, callback);

    // No frame is stepped between the deaths and this check, so both events must have been
    // delivered inside the calls themselves.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], start + variant->mpProvide) << "credited before the HUD's handler ran";
    EXPECT_EQ(seen[1], start + variant->mpProvide) << "a player unit's death yields nothing";
    // Deaths on both sides are counted, though only the opponent's pays energy.
    EXPECT_EQ(flow->killCount, 2);
    EXPECT_FALSE(flow->GameEnd());
    // Both left their team lists; the bases stay first.
    ExpectBasesFirst();
    EXPECT_EQ(loader->OpponentTeamList.size(), 1u);
    EXPECT_EQ(loader->PlayerTeamList.size(), 2u);
}

TEST_F(BattleFlowTest, SameFrameDecisiveDeathsPostOneResult) {
    Open("1001");
    Seconds(0.5f);
    // The enemy base falls first, and that makes it a win. The hero's death follows with no frame
    // between them and must neither turn the result nor add a second one.
    flow->enemyBase->SwitchToDeathMovement(kNoHit, false);
    flow->Player()->SwitchToDeathMovement(kNoHit, false);
    // Still the frame of both deaths, so this is the moment from which the delay is measured.
    const double decidedAt = engine.Timing().GameTime();
    EXPECT_TRUE(flow->GameEnd());
    Seconds(1.4f);
    EXPECT_EQ(ResultCount(), 0u) << "the result waits 1.5 s";
    // Brings the wait to 3.4 s, long enough for a result from the second death to have shown as
    // well.
    Seconds(2.0f);
    ASSERT_EQ(PostsOf(TarnEventType::GAME_WIN).size(), 1u);
    EXPECT_TRUE(PostsOf(TarnEventType::GAME_FAIL).empty());
    EXPECT_NEAR(PostsOf(TarnEventType::GAME_WIN)[0].gameTime - decidedAt, 1.5, 1.5 * kFrame);
    flow->playerBase->SwitchToDeathMovement(kNoHit, false);
    Seconds(2.0f);
    EXPECT_EQ(ResultCount(), 1u) << "a later decisive death posts nothing";
}

TEST_F(BattleFlowTest, HealthBarsRefillOnlyForTheirOwnCharacter) {
    Open("1001");
    Character* hero = flow->Player();
    Character* keep = flow->playerBase.Get();
    auto* heroBar = hero->GetNode()->GetComponent<TarnGame::BloodPanel>();
    auto* keepBar = keep->GetNode()->GetComponent<TarnGame::BloodPanel>();
    ASSERT_NE(heroBar, nullptr);
    ASSERT_NE(keepBar, nullptr);
    ASSERT_NE(heroBar->bloodBar.Get(), nullptr);
    ASSERT_NE(keepBar->bloodBar.Get(), nullptr) << "the base's bar sits under Sprite/Canvas";
    EXPECT_FLOAT_EQ(heroBar->bloodMax, hero->MaxBlood());

    hero->SetBlood(hero->MaxBlood() * 0.25f);
    // Checked without stepping a frame, so the bar has to follow SetBlood at once.
    EXPECT_FLOAT_EQ(heroBar->bloodBar->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(keepBar->bloodBar->FillAmount(), 1.0f) << "another character's bar";
    TarnGame::TarnEventManager::Instance().PostNotification(TarnEventType::CHANGE_BLOOD, keep);
    EXPECT_FLOAT_EQ(keepBar->bloodBar->FillAmount(), 1.0f) << "the event alone changes no bar";

    // A quarter on top of the quarter left above gives the half expected next.
    hero->Heal(hero->MaxBlood() * 0.25f);
    EXPECT_FLOAT_EQ(heroBar->bloodBar->FillAmount(), 0.5f) << "healing shows without a hit";
}

TEST_F(BattleFlowTest, EndlessSetUpUsesTheSecondFieldAndItsEnergy) {
    Open("1001", TarnGame::GameMode::Endless);
    EXPECT_EQ(flow->CurrentMp(), static_cast<std::int32_t>(Data().GlobalValue("114")));
    EXPECT_EQ(flow->EndlessTotalFuck(), 0);
    EXPECT_EQ(flow->playerBase->GetNode()->Parent()->Name(), "BG2");
    EXPECT_TRUE(flow->playerBase->GetNode()->ActiveInHierarchy());
    engine::Node* far = engine.Scenes().Active().Find("BGRoot1");
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->Find("BG0")->ActiveSelf());
    EXPECT_FALSE(far->Find("BG1")->ActiveSelf());
    EXPECT_FALSE(far->Find("BG2")->ActiveSelf());
    EXPECT_EQ(loader->Endless_Round, 0);
    // Rounds count from 0, so the cap is one below the configured number: a value of 10 would give
    // a highest round of 9.
    EXPECT_EQ(loader->Endlless_MaxLevel, static_cast<std::int32_t>(Data().GlobalValue("113")) - 1);
}

TEST_F(BattleFlowTest, MainMissionShowsOneOfTheTwoFarBackgrounds) {
    Open("1001");
    EXPECT_EQ(flow->playerBase->GetNode()->Parent()->Name(), "BG1");
    engine::Node* far = engine.Scenes().Active().Find("BGRoot1");
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->Find("BG0")->ActiveSelf());
    // Two flags that differ mean exactly one is on. Which one is left open, so the test mustn't
    // name it.
    EXPECT_NE(far->Find("BG1")->ActiveSelf(), far->Find("BG2")->ActiveSelf());
}

TEST_F(BattleFlowTest, TheGroundReachesTheBottomEdgeOfTheField) {
    for (const TarnGame::GameMode mode : {TarnGame::GameMode::MainMission, TarnGame::GameMode::Endless}) {
        Open("1001", mode);
        Seconds(0.5f);  // the background lays its tiles around the camera once it reports
        // A fresh buffer for each mode, so pixels from the first field can't be taken for the
        // second's.
        std::vector<std::uint8_t> pixels;
        // Every ground is earth or grass; the skies above them and the camera's backdrop are blue.
        for (int x : {2, 640, 1277})
            for (int y = 0; y < 8; ++y) {
                const engine::Color32 pixel = CanvasPixelAt(engine::RenderModule::Get(), pixels, x, y);
                // Blue has to fall below green or red: (90, 120, 60) passes, (80, 140, 220) fails,
                // and so does a grey with three equal channels.
                EXPECT_TRUE(pixel.b < pixel.g || pixel.b < pixel.r)
                    << "at (" << x << ", " << y << "): " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
            }
    }
}

TEST_F(BattleFlowTest, UnitsStillStandingGoBackToTheirPoolsWithTheBattle) {
    OpenQuiet();
    // The references outlive the first battle, so each unit can be asked afterwards whether it was
    // pooled or destroyed.
    std::vector<engine::Ref<Character>> standing;
    for (const char* id : {"100", "109"}) standing.emplace_back(loader->GenerateOneUnit(Unit(id), TeamType::Player));
    standing.emplace_back(loader->GenerateOneUnit(Unit("100"), TeamType::Opponent));
    Seconds(2.0f);
    // Opening again ends the first battle while its three units are still alive, so they can't
    // have gone back by dying.
    OpenQuiet();  // the next battle
    for (const engine::Ref<Character>& unit : standing) {
        ASSERT_TRUE(unit) << "pooled, not destroyed";
        EXPECT_TRUE(unit->isPooled);
        EXPECT_FALSE(unit->GetNode()->ActiveInHierarchy());
    }
    EXPECT_EQ(TarnGame::ResourceManager::Instance().FindPool("Prefab/Character/Unit100")->ObjectsInUse(), 0);
}

}  // namespace
}  // namespace battletest
