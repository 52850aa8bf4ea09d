/*
 * Fills the battlefield and keeps the two team lists that say who stands on it. Init lays out the
 * spawn rows, picks the opponent script and prepares the assets; after that CallOpponent walks the
 * script, SpawnEntry turns an entry into a squad sequence, and that sequence brings its units in
 * through GenerateOneUnit, as GeneratePlayer does for the hero. A unit joins its team's list at
 * the end of its set-up and leaves it when its death is announced. Endless mode runs the same path
 * but raises the opponents' variant ids by the current round and draws a new stage whenever one is
 * used up. Bad content costs a unit or a wave and a log line, and the battle goes on.
 */
#include "game/battle/CharacterLoader.h"

#include <charconv>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/battle/ArmController.h"
#include "game/battle/Collisioner.h"
#include "game/battle/DeadLine.h"
#include "game/battle/FightSceneManager.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Character.h"
#include "game/combat/DamageBox.h"
#include "game/combat/DeathMovement.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/data/UnitIds.h"
#include "game/framework/ExtensionMethods.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/TarnEventManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace TarnGame {

using StrategyGameKit::Character;
using StrategyGameKit::CharacterState;
using StrategyGameKit::TeamType;

namespace {

// Sequences a unit has running at once, and of those, how many of one frame size,
// on average over a crowd.
constexpr std::size_t kSequencesPerUnit = 4;
constexpr std::size_t kFramesPerUnit = 1;
// Units on the field for each hit box the pool holds ahead of the hits.
constexpr std::int32_t kUnitsPerHitBox = 4;
constexpr const char* kBloodBarPath = TemplateNames::kBloodBar;
constexpr const char* kBloodFillPath = TemplateNames::kBloodFill;
// The atlas that holds the health-bar sprites the interface table names.

std::int32_t ParseId(const std::string& text, const char* what) {
    std::int32_t value = 0;
    // from_chars stops at the first character that does not fit, so the check on the end pointer
    // is what refuses "12a". Empty text and numbers beyond 32 bits come back as an error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw engine::ContentError(std::string("stageDataConfig: ") + what + " \"" + text + "\" is not an integer");
    return value;
}

// The slots return to the setup pose after the skin changes so that they take their attachments
// from the new skin; applying the current animation then puts its pose back on top. A null
// skeleton is ignored, which lets callers pass on a failed lookup.
void ReskinSkeleton(skeleton::SkeletonAnimation* skeleton, const std::string& skin) {
    if (!skeleton) return;
    skeleton->SetSkin(skin);
    skeleton->SetSlotsToSetupPose();
    skeleton->ApplyCurrent();
}

skeleton::SkeletonAnimation* SkeletonNamed(engine::Node* root, const char* name) {
    engine::Node* node = ExtensionMethods::FindDeepChild(root, name);
    return node ? node->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
}

// Null when the game data is not loaded or the table is too short; the caller then leaves the
// image as it was.
std::shared_ptr<engine::Sprite> BloodSprite(std::size_t position) {
    const auto& archery = ArcheryGameData::Instance;
    if (!archery || position >= archery->UISpriteArray.bloodSprites.size()) return nullptr;
    return engine::Resources::Get().Load<engine::Sprite>(std::string(ArcheryGameData::kSpriteAtlas) +
                                                         archery->UISpriteArray.bloodSprites[position]);
}

}  // namespace

// Copies the row limits alone. Team lists, script and round counters belong to one running battle,
// so a copy starts without them and needs its own Init.
CharacterLoader::CharacterLoader(const CharacterLoader& other)
    : engine::ComponentT<CharacterLoader>(other),
      GROUND_Y_MIN(other.GROUND_Y_MIN),
      GROUND_Y_MAX(other.GROUND_Y_MAX),
      SKY_Y_MIN(other.SKY_Y_MIN),
      SKY_Y_MAX(other.SKY_Y_MAX) {}

CharacterLoader::~CharacterLoader() {
    // The check matters when a newer loader has already taken the slot in Awake: the older one
    // must not clear it on its way out.
    if (instance_ == this) instance_ = nullptr;
}

void CharacterLoader::Awake() { instance_ = this; }

void CharacterLoader::OnEnable() {
    TarnEventManager::Instance().AddListener(TarnEventType::CHARACTER_DEAD,
                                             TarnEventCallback::Of<&CharacterLoader::OnCharacterDead>(this));
}

// Takes off the listener that OnEnable added, naming the same method and object, since the
// callback is bound to this loader and must not outlast it.
void CharacterLoader::OnDisable() {
    TarnEventManager::Instance().RemoveListener(TarnEventType::CHARACTER_DEAD,
                                                TarnEventCallback::Of<&CharacterLoader::OnCharacterDead>(this));
}

void CharacterLoader::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    PutAwayUnits();
}

// The units come from pools that outlive the battle scene: left as they are, the
// ones still standing would go on, unseen, through every later battle.
void CharacterLoader::PutAwayUnits() {
    // Without a pool manager there is nowhere to return the units to, and the lists are left
    // alone.
    ResourceManager* pools = ResourceManager::TryInstance();
    if (!pools) return;
    for (Team* team : {&PlayerTeamList, &OpponentTeamList}) {
        // Works on a copy and empties the list first, so that nothing set off by returning a unit
        // can disturb the list being walked.
        const Team units = *team;
        team->clear();
        for (const engine::Ref<Character>& unit : units)
            if (Character* standing = unit.Get(); standing && !standing->isPooled && !standing->IsDestroying())
                pools->ReturnObjectToPool(standing->GetNode());
    }
}

// Set-up ------------------------------------------------------------------------------

void CharacterLoader::Init(const std::string& stageId) {
    PlayerTeamList.clear();
    OpponentTeamList.clear();
    LayOutRows();
    TotalCount = 0;
    StrategyGameData& data = StrategyGameData::Loaded("CharacterLoader");
    if (data.currentGameMode == GameMode::Endless) {
        // InstallEnemy raises the round before it picks a stage, so starting at -1 makes the first
        // stage round 0. The highest round has to be set before that call, which compares against
        // it: with 5 steps it is 4, and the rounds run 0, 1, 2, 3, 4 and then stay at 4.
        Endless_Round = -1;
        Endlless_MaxLevel = static_cast<std::int32_t>(data.globalDataConfig.EndlessSteps()) - 1;
        InstallEnemy();
    } else {
        TakeScript(stageId);
    }
    // Comes after the mode branch because it is handed the highest endless round, which is set
    // there.
    assets_.HoldFor(data, stageId, data.currentGameMode == GameMode::Endless, Endlless_MaxLevel);
    assets_.MakePools();
    // These point into the loaded game data and are not copies, so they are good only as long as
    // that data stays in place.
    characterDataDictionary = &data.characterDataConfig.characterDataDictionary;
    npcDataDictionary = &data.npcConfig.npcDataDictionary;
}

// Builds the rows from the bottom up, each one a configured gap above the last. The player's rows
// fill the first half of each table and the opponent's the second, at the same heights: ground 0
// to 3 and 4 to 7, sky 0 to 2 and 3 to 5. Place relies on this layout.
void CharacterLoader::LayOutRows() {
    const GlobalDataConfig& global = StrategyGameData::Loaded("CharacterLoader").globalDataConfig;
    const float ground0 = CHARACTER_BORN_OFFSET_Y;
    const float ground1 = ground0 + global.GroundRowGap(0);
    const float ground2 = ground1 + global.GroundRowGap(1);
    const float ground3 = ground2 + global.GroundRowGap(2);
    // The lowest sky row is measured from halfway between the first two ground rows. With a base
    // of 1, a first gap of 0.4 and a lift of 3 it lies at 1 + 0.2 + 3 = 4.2.
    const float sky0 = CHARACTER_BORN_OFFSET_Y + 0.5f * global.GroundRowGap(0) + global.LowestSkyRowLift();
    const float sky1 = sky0 + global.SkyRowGap(0);
    const float sky2 = sky1 + global.SkyRowGap(1);
    const float groundRows[] = {ground0, ground1, ground2, ground3};
    const float skyRows[] = {sky0, sky1, sky2};
    for (std::size_t row = 0; row < 4; ++row) {
        groundBornPosition[row] = {PLAYER_BORN_OFFSET_X, groundRows[row]};
        groundBornPosition[row + 4] = {ENEMY_BORN_OFFSET_X, groundRows[row]};
    }
    for (std::size_t row = 0; row < 3; ++row) {
        skyBornPosition[row] = {PLAYER_BORN_OFFSET_X, skyRows[row]};
        skyBornPosition[row + 3] = {ENEMY_BORN_OFFSET_X, skyRows[row]};
    }
    GROUND_Y_MIN = ground0;
    GROUND_Y_MAX = ground3;
    SKY_Y_MIN = sky0;
    SKY_Y_MAX = sky2;
}

void CharacterLoader::TakeScript(const std::string& stageId) {
    const StageData& stage = StrategyGameData::Loaded("CharacterLoader").stageDataConfig.Get(stageId);
    OpponentContainer_Init = stage.opponentunitList_Init;
    OpponentContainer_Loop = stage.opponentunitList_Loop;
}

// Moves endless mode to its next stage: the round goes up until it reaches the highest level, and
// the stage is drawn at random. With no endless stage to draw, both lists are left empty, which
// CallOpponent takes as the signal to stop.
void CharacterLoader::InstallEnemy() {
    EndlessRepeatTimes = 0;
    if (Endless_Round < Endlless_MaxLevel) ++Endless_Round;
    const std::optional<std::string> stageId = StrategyGameData::Loaded("CharacterLoader").stageDataConfig.RandomAEndlessStage();
    if (!stageId) {
        OpponentContainer_Init.clear();
        OpponentContainer_Loop.clear();
        return;
    }
    TakeScript(*stageId);
}

// Spawning ------------------------------------------------------------------------------

Character* CharacterLoader::GeneratePlayer(glm::vec3 position) {
    StrategyGameData& data = StrategyGameData::Loaded("CharacterLoader");
    const WeaponData& bow = data.weaponConfig.Get(data.profile.WeaponId());
    const HeroStats stats = data.HeroFightStats();
    auto hero = std::make_shared<CharacterData>();
    hero->Id = UnitIds::kHero;
    hero->selfType = CharacterType::Ground;
    hero->attack = stats.attack;
    hero->defence = stats.defence;
    hero->hp = stats.hp;
    hero->attackId_1 = bow.attackId;
    hero->attackAnim_1 = "ATTACK0";
    hero->attackId_2 = "-1";
    hero->AIBehaviorId = "-1";
    hero->deathType = DeathType::RagDoll;
    hero->resourceFileName = UnitIds::kHeroTemplate;
    // Lives only for this call, which is enough because the position is read while the unit is
    // being placed.
    const BornConfig at(position);
    Character* player = GenerateOneUnit(hero, TeamType::Player, &at, nullptr);
    if (!player) return nullptr;
    // His walking and aiming controllers come with his set-up.
    engine::Node* node = player->GetNode();
    try {
        if (auto* walking = node->GetComponent<PlayerController>()) walking->Init();
        if (auto* aiming = node->GetComponent<ArmController>()) aiming->Init();
    } catch (const engine::ContentError& error) {
        // A hero who cannot walk or shoot still stands by his keep; the battle goes on.
        engine::Log::Error(std::string("CharacterLoader: the hero's controllers: ") + error.what());
    }
    return player;
}

// Brings one unit onto the field and returns it, or null when its record, template or component
// fails; a null record throws instead. The order counts: the node is dressed and placed before
// Initialize, and the unit enters its team list only after that, so a unit that failed earlier is
// never listed.
Character* CharacterLoader::GenerateOneUnit(const std::shared_ptr<CharacterData>& characterData, TeamType teamType,
                                            const BornConfig* bornConfig, const std::shared_ptr<NPCData>& npcData) {
    if (!characterData) throw engine::ContentError("CharacterLoader: a unit without a record");
    const CharacterData& record = *characterData;
    const bool hero = record.Id == UnitIds::kHero;
    try {
        // Called for its check alone, the result being dropped: a record without valid growth data
        // throws here, before a node has been taken for it.
        record.CurrentGrow();
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("CharacterLoader: unit refused: ") + error.what());
        return nullptr;
    }
    // The hero and base units are left out of the count, and nothing is counted until two
    // opponents and three player units are listed. The notice names the loader as sender because
    // the unit does not exist yet.
    if (!hero && record.selfType != CharacterType::Base && OpponentTeamList.size() >= 2 &&
        PlayerTeamList.size() >= 3) {
        TarnEventManager::Instance().PostNotification(TarnEventType::CHARACTER_BORN, this);
        ++TotalCount;
    }
    engine::Node* node = TakeNode(record, hero);
    if (!node) return nullptr;
    node->SetActive(true);
    auto* unit = node->GetComponent<Character>();
    if (!unit) {
        engine::Log::Error("CharacterLoader: template \"" + node->Name() + "\" has no Character");
        return nullptr;
    }
    // Clothes, scale, bar and place are set at each spawn because a node from the pool may still
    // carry those of its last use, possibly on the other side.
    Dress(node, *unit, record, teamType, npcData.get());
    node->SetLocalScale(glm::vec3(1.0f));
    ShowBloodBar(node, teamType);
    Place(node, record, teamType, bornConfig);
    unit->SwitchHorizontalDirection(teamType == TeamType::Player ? Direction::Right : Direction::Left);
    if (teamType == TeamType::Opponent && npcData) unit->MpProvide = npcData->mpProvide;

    unit->Initialize(teamType, characterData, CharacterState::IDLE_FIGHT, npcData);
    DeadLine::ApplyFor(*unit);
    Collisioner::EnlistAll(*unit);
    // Read back from the node, not from the chosen row, so that a base unit, which Place leaves
    // where it is, gets its position too.
    unit->BornPosition = node->Position();
    (teamType == TeamType::Player ? PlayerTeamList : OpponentTeamList).emplace_back(unit);
    // Hit boxes are made with the units, not at the hits: about one unit in seven has
    // one out at the peak of a clash, so one for every four leaves room to spare.
    const auto units = static_cast<std::int32_t>(PlayerTeamList.size() + OpponentTeamList.size());
    // The division rounds down: 7 units add one box to the basic pool size, 8 add two.
    StrategyGameKit::DamageBox::ReserveBoxes(StrategyGameKit::DamageBox::kPoolSize + units / kUnitsPerHitBox);
    // A unit runs its attacks, shots and hit boxes as timed sequences: their tasks and
    // frames are made with the units too, not at the first clash that needs that many.
    engine::Engine::Current().Sequences().Reserve(static_cast<std::size_t>(units) * kSequencesPerUnit);
    // With 10 units on the field the two reserves ask for 40 sequences and 10 frames.
    engine::ReserveSequenceFrames(static_cast<std::size_t>(units) * kFramesPerUnit);
    return unit;
}

// The hero is instantiated from his own template. Other units come from a pool named after their
// resource file, so records that share the file share the pool, whichever side they fight on.
engine::Node* CharacterLoader::TakeNode(const CharacterData& record, bool hero) {
    if (hero) return engine::Instantiate(kPlayerTemplate);
    const std::string pool = kUnitTemplateFolder + record.resourceFileName;
    engine::Node* node = ResourceManager::Instance().GetObjectFromPool(
        pool, true, kUnitPoolSize, PoolObjectTypeOf<Character>(), false);
    if (!node) engine::Log::Error("CharacterLoader: no unit template \"" + pool + "\" for unit " + record.Id);
    return node;
}

void CharacterLoader::DressHero(engine::Node* hero) {
    StrategyGameData& data = StrategyGameData::Loaded("CharacterLoader");
    const std::string& cloth = data.equipConfig.Get(data.profile.EquipId()).equipSpriteName;
    // A part the template lacks is skipped, since the lookup gives null and the reskin ignores it.
    for (const char* part : {"Leg", "Body", "Cloak"}) ReskinSkeleton(SkeletonNamed(hero, part), cloth);
    ReskinSkeleton(SkeletonNamed(hero, "Bow"), data.weaponConfig.Get(data.profile.WeaponId()).weaponSpriteName);
}

// The hero wears his equipment, the player's units the skin of their level, and opponents the skin
// their variant names. An opponent without a variant keeps the skin it has.
void CharacterLoader::Dress(engine::Node* node, Character& unit, const CharacterData& record, TeamType teamType,
                            const NPCData* npcData) {
    if (unit.isLeaderPlayer) {
        DressHero(node);
        return;
    }
    auto* skeleton = node->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    if (!skeleton) return;
    if (teamType == TeamType::Player) {
        ReskinSkeleton(skeleton, record.LevelSkin());
    } else if (npcData) {
        // A match at position 0 means the id begins with the skeleton prefix. Those variants get
        // their initial skin name set to the default one and are not reskinned here.
        if (npcData->id.rfind(UnitIds::kSkeleton, 0) == 0)
            skeleton->SetInitialSkinName("default");
        else
            ReskinSkeleton(skeleton, npcData->skeletonName);
    }
}

void CharacterLoader::ShowBloodBar(engine::Node* node, TeamType teamType) {
    engine::Node* bar = node->Find(kBloodBarPath);
    if (!bar) return;
    bar->SetActive(true);
    // The sprite table holds pairs of back and fill: the opponent uses entries 0 and 1, the player
    // 2 and 3.
    const std::size_t first = teamType == TeamType::Opponent ? 0 : 2;
    if (auto* back = bar->GetComponent<engine::Image>())
        if (auto sprite = BloodSprite(first)) back->SetSprite(std::move(sprite));
    if (engine::Node* fillNode = node->Find(kBloodFillPath))
        if (auto* fill = fillNode->GetComponent<engine::Image>())
            if (auto sprite = BloodSprite(first + 1)) fill->SetSprite(std::move(sprite));
}

// Chooses a row by unit type, then lets a given born position override it. Base units return
// before either, so they stay where their template puts them even when a position is passed.
void CharacterLoader::Place(engine::Node* node, const CharacterData& record, TeamType teamType,
                            const BornConfig* bornConfig) {
    const bool player = teamType == TeamType::Player;
    glm::vec2 row{0.0f};
    switch (record.selfType) {
        case CharacterType::Base:
            return;
        case CharacterType::Magic:
            // Magic units take the lowest ground row of their side, with no draw.
            row = groundBornPosition[player ? 0 : 4];
            break;
        case CharacterType::Ground:
        case CharacterType::Building:
            // The draw picks the row and the offset picks the side: a draw of 2 gives entry 2 for
            // the player and entry 6 for the opponent.
            row = groundBornPosition[static_cast<std::size_t>(engine::Random::Range(0, 4) + (player ? 0 : 4))];
            break;
        case CharacterType::Sky:
            row = skyBornPosition[static_cast<std::size_t>(engine::Random::Range(0, 3) + (player ? 0 : 3))];
            break;
    }
    // A given position is used as it is, without the endless shift below.
    if (bornConfig) {
        node->SetPosition(bornConfig->BornPosition);
        return;
    }
    // Endless opponents enter further right, past the dead line's re-entry point.
    if (!player && StrategyGameData::InEndlessMode()) row.x += 3.0f;
    node->SetPosition({row.x, row.y, 0.0f});
}

// The records are taken by value so that the sequence owns them: it goes on across waits, long
// after SpawnEntry has returned. A null record counts as a squad of none.
engine::Sequence CharacterLoader::GenerateUnits(std::shared_ptr<CharacterData> characterData, TeamType teamType,
                                                std::shared_ptr<NPCData> npcData) {
    const std::int32_t count = characterData ? characterData->count : 0;
    const float gap = characterData ? characterData->bornGap : 0.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        GenerateOneUnit(characterData, teamType, nullptr, npcData);
        // The gap follows the last unit as well: a squad of 3 with a gap of 0.5 spawns at 0, 0.5
        // and 1.0 seconds and ends at 1.5.
        co_await engine::WaitSeconds(gap);
    }
}

// The opponent script ------------------------------------------------------------------------

bool CharacterLoader::BattleEnded() const {
    const FightSceneManager* flow = FightSceneManager::Instance();
    return flow && flow->GameEnd();
}

// Looks up the variant, then the unit it is based on, and starts the squad as a sequence of its
// own. The script does not wait for that squad, so an entry's gap runs from the squad's start and
// squads can overlap. A bad id skips this wave and leaves the script running.
void CharacterLoader::SpawnEntry(const OpponentUnit& entry, bool endless) {
    if (BattleEnded()) return;
    try {
        std::string variantId = entry.opponentId;
        // Variants of rising strength are found by adding the round to the id: in round 2 an entry
        // for 100 looks up 102. This is why endless ids must be plain integers, while in other
        // modes the text is used unchanged.
        if (endless) variantId = std::to_string(ParseId(entry.opponentId, "opponentId") + Endless_Round);
        const StrategyGameData& data = StrategyGameData::Loaded("CharacterLoader");
        auto variant = data.npcConfig.npcDataDictionary.find(variantId);
        if (variant == data.npcConfig.npcDataDictionary.end())
            throw engine::ContentError("npcConfig: no opponent variant \"" + variantId + "\" for the opponent script");
        auto unit = data.characterDataConfig.characterDataDictionary.find(variant->second->characterId);
        if (unit == data.characterDataConfig.characterDataDictionary.end())
            throw engine::ContentError("characterDataConfig: no unit \"" + variant->second->characterId +
                                       "\" for opponent variant \"" + variantId + "\"");
        StartSequence(GenerateUnits(unit->second, TeamType::Opponent, variant->second));
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("CharacterLoader: wave skipped: ") + error.what());
    }
}

// Plays the opening entries once, then the loop entries: without end in a normal stage, twice in
// an endless one before the next stage is drawn. A normal stage without loop entries ends after
// its opening. The sequence does not stop at the battle's end; SpawnEntry then simply sends
// nothing.
engine::Sequence CharacterLoader::CallOpponent() {
    // Entries are copied before each wait: an endless stage change replaces the lists.
    for (;;) {
        const bool endless = StrategyGameData::InEndlessMode();
        const std::vector<OpponentUnit> initial = OpponentContainer_Init;
        for (const OpponentUnit& entry : initial) {
            SpawnEntry(entry, endless);
            co_await engine::WaitSeconds(entry.nextGap);
        }
        const std::vector<OpponentUnit> loop = OpponentContainer_Loop;
        if (loop.empty() && !endless) co_return;
        if (!endless) {
            for (;;) {
                // Adds up the gaps of one pass, to tell whether the pass has let any game time go
                // by.
                float passTime = 0.0f;
                for (const OpponentUnit& entry : loop) {
                    SpawnEntry(entry, false);
                    passTime += entry.nextGap;
                    co_await engine::WaitSeconds(entry.nextGap);
                }
                // A loop without gaps still yields to the frame rather than spin.
                if (passTime <= 0.0f) co_await engine::NextFrame();
            }
        }
        // A loop of 3 entries therefore sends 6 waves per endless stage. An empty loop falls
        // straight through to the next stage.
        for (EndlessRepeatTimes = 0; EndlessRepeatTimes < 2 && !loop.empty(); ++EndlessRepeatTimes) {
            for (const OpponentUnit& entry : loop) {
                SpawnEntry(entry, true);
                co_await engine::WaitSeconds(entry.nextGap);
            }
        }
        // The endless stage is over: the next one starts the script from its beginning.
        InstallEnemy();
        // A table without endless stages would otherwise spin within one frame.
        if (OpponentContainer_Init.empty() && OpponentContainer_Loop.empty()) co_return;
        // Gives up the frame between stages, so that stages whose gaps are all zero cannot follow
        // one another without a pause.
        co_await engine::NextFrame();
    }
}

// Takes the dead unit off its team's list and nothing more; the node is left to others. Senders
// that are not characters are ignored, and so is a unit that is not listed.
void CharacterLoader::OnCharacterDead(engine::Object* sender, const TarnEventArgs& args) {
    auto* dead = dynamic_cast<Character*>(sender);
    if (!dead) return;
    // The death names the team; a poster without death arguments is read by its sender.
    const auto* death = dynamic_cast<const StrategyGameKit::DeathEventArgs*>(&args);
    // The team given with the death goes before the unit's own, and it decides which of the two
    // lists is searched.
    const TeamType side = death ? death->TeamType : dead->TeamType();
    Team& team = side == TeamType::Player ? PlayerTeamList : OpponentTeamList;
    for (auto it = team.begin(); it != team.end(); ++it) {
        if (it->Get() != dead) continue;
        // Erasing invalidates the iterator, so the return has to follow at once. One removal is
        // enough, as a unit is listed once per spawn.
        team.erase(it);
        return;
    }
}

}  // namespace TarnGame
