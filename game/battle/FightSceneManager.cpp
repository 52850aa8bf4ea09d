/*
 * Runs one battle from set-up to verdict. Start leads to Init, at once or, in the test scene,
 * after the framework has loaded; Init finds and arms the two bases, fills the energy, spawns the
 * hero and starts the opponent script. From then on events drive it: a death credits energy or
 * goes to PostResult, and the two bow events switch the power gauge that Update fills. The paths
 * share gameEnd_, which Init clears once the field is built and PostResult sets, so a second
 * decisive death posts nothing.
 */
#include "game/battle/FightSceneManager.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleAutopilot.h"
#include "game/battle/CharacterLoader.h"
#include "game/battle/DeadLine.h"
#include "game/battle/PlayerController.h"
#include "game/combat/Character.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TemplateNames.h"
#include "game/data/UnitIds.h"
#include "game/framework/ExtensionMethods.h"
#include "game/framework/TarnEventManager.h"
#include "game/framework/TarnGameFramework.h"
#include "game/screens/battle/BloodPanel.h"
#include "game/services/AudioManager.h"
#include "game/services/CameraMove.h"
#include "game/services/PluginManager.h"

namespace TarnGame {

using StrategyGameKit::Character;
using StrategyGameKit::CharacterState;
using StrategyGameKit::TeamType;

namespace {

constexpr const char* kFightMusic = "fightbg";
constexpr const char* kGuideOverKey = "GUIDE_IS_OVER";
// Measured against killCount, which goes up on every CHARACTER_DEAD event, so the player's own
// losses count towards it too.
constexpr std::int32_t kReleaseEveryKills = 100;
const glm::vec3 kHeroBornPosition{-3.4f, -1.8f, 0.0f};

// A missing child is passed over in silence, so a field may lack a background without stopping the
// battle.
void Show(engine::Node* parent, std::string_view name, bool shown) {
    if (engine::Node* child = parent->Find(name)) child->SetActive(shown);
}

// Both amounts are the maximum, so the bar starts full. SetUpBases calls this after Initialize,
// once the unit has its record.
void InitBloodBar(Character& base) {
    if (auto* panel = base.GetNode()->GetComponent<BloodPanel>()) panel->Init(&base, base.MaxBlood(), base.MaxBlood());
}

void ReleaseUnused() {
    if (auto* resources = engine::Engine::Current().GetModule<engine::Resources>()) resources->UnloadUnused();
}

}  // namespace

FightSceneManager::~FightSceneManager() {
    // Another manager may have taken the slot in its own Awake by now; clearing it unchecked would
    // lose that one.
    if (instance_ == this) instance_ = nullptr;
}

void FightSceneManager::Awake() {
    instance_ = this;
    // The hooks are optional, and calling an empty std::function throws, hence the test before
    // each call.
    if (FightSceneHooks::addBattleScreens) FightSceneHooks::addBattleScreens(GetNode());
}

void FightSceneManager::OnEnable() {
    TarnEventManager& bus = TarnEventManager::Instance();
    // OnDisable removes the same three pairs of event and method. Keep the two lists matched, or
    // the bus is left with a callback bound to a manager that may be gone.
    bus.AddListener(TarnEventType::CHARACTER_DEAD, TarnEventCallback::Of<&FightSceneManager::OnCharacterDead>(this));
    bus.AddListener(TarnEventType::START_LA_GONG, TarnEventCallback::Of<&FightSceneManager::OnStartLaGong>(this));
    bus.AddListener(TarnEventType::ARCHERY_SHOOT_OUT,
                    TarnEventCallback::Of<&FightSceneManager::OnArcheryShootOut>(this));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(kFightMusic);
}

void FightSceneManager::OnDisable() {
    if (PluginManager* plugins = PluginManager::Instance()) plugins->RequestInterstitial(AdsPosition::GameMiddle);
    TarnEventManager& bus = TarnEventManager::Instance();
    bus.RemoveListener(TarnEventType::CHARACTER_DEAD, TarnEventCallback::Of<&FightSceneManager::OnCharacterDead>(this));
    bus.RemoveListener(TarnEventType::START_LA_GONG, TarnEventCallback::Of<&FightSceneManager::OnStartLaGong>(this));
    bus.RemoveListener(TarnEventType::ARCHERY_SHOOT_OUT,
                       TarnEventCallback::Of<&FightSceneManager::OnArcheryShootOut>(this));
    if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

void FightSceneManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    // Only a battle whose Init ran is reported as left, so a listener gets no end without a
    // beginning.
    if (started_ && FightSceneHooks::battleLeft) FightSceneHooks::battleLeft();
}

void FightSceneManager::RemapRefs(const engine::RefRemap& remap) {
    remap(playerBase);
    remap(enemyBase);
    remap(strenghImg);
}

void FightSceneManager::Start() {
    engine::Node* node = GetNode();
    // A node without a scene takes this path too; Init then finds no field root and throws.
    if (!node->GetScene() || node->GetScene()->Name() != kTestSceneName) {
        Init();
        return;
    }
    // The test scene may be opened on its own, and then brings the framework up
    // itself; when one is up or on its way already, it waits for that one.
    TarnGameFramework* framework = TarnGameFramework::Instance();
    if (framework && framework->IsLoaded()) {
        Init();
        return;
    }
    if (!framework) framework = TarnGameFramework::Create("Prefab/Framework");
    if (!framework) return;
    // The load may finish after this manager has gone, so the callback keeps a Ref and asks it for
    // the manager instead of capturing the bare pointer. A load that does not succeed leaves the
    // battle without set-up.
    engine::Ref<FightSceneManager> self(this);
    framework->loadEvent.Add([self](LoadEvenetType result) {
        if (result != LoadEvenetType::SUCCESS) return;
        if (FightSceneManager* manager = self.Get()) manager->Init();
    });
}

// Set-up ------------------------------------------------------------------------------

void FightSceneManager::Init() {
    if (FightSceneHooks::battleStarting) FightSceneHooks::battleStarting(*this);
    // Set before the steps that can throw, so a set-up that fails halfway is still reported as
    // left in OnDestroy.
    started_ = true;
    ReleaseUnused();
    StrategyGameData& data = StrategyGameData::Loaded("FightSceneManager");
    const bool endless = data.currentGameMode == GameMode::Endless;
    engine::Node* node = GetNode();
    engine::Node* bgRoot = node->GetScene() ? node->GetScene()->FindWithTag(TemplateNames::kFieldsTag) : nullptr;
    if (!bgRoot)
        throw engine::ContentError(std::string("FightSceneManager: the scene has no node tagged \"") +
                                   TemplateNames::kFieldsTag + "\"");
    if (endless) endlessTotalFuck_ = 0;
    // Has to come before SetUpBases, which uses both base references without checking them.
    FindBases(bgRoot, endless);

    GroundLineY = kGroundLineY;
    CharacterLoader* loader = CharacterLoader::Instance();
    if (!loader) throw engine::ContentError("FightSceneManager: the scene has no CharacterLoader");
    loader->Init(data.currentStageId);
    SetUpBases();

    // An endless battle takes its energy from the global settings, a stage battle from its own
    // stage record.
    currentMp_ = endless ? static_cast<std::int32_t>(data.globalDataConfig.EndlessStartEnergy())
                         : data.stageDataConfig.Get(data.currentStageId).initEnergy;
    // Each base goes to the front of its team's list, ahead of whatever is there. KillAllOpponent
    // counts on the enemy base being at index 0.
    loader->PlayerTeamList.emplace(loader->PlayerTeamList.begin(), playerBase.Get());
    loader->OpponentTeamList.emplace(loader->OpponentTeamList.begin(), enemyBase.Get());

    player_ = loader->GeneratePlayer(kHeroBornPosition);
    if (Character* hero = player_.Get()) StartCameraMove(hero->GetNode());

    const bool testScene = node->GetScene() && node->GetScene()->Name() == kTestSceneName;
    if (FightSceneHooks::openFightScreen) FightSceneHooks::openFightScreen(testScene);
    ShowBackgrounds(bgRoot, endless);
    // The tutorial waits for a player's taps; a battle that plays itself has no one to teach.
    if (!engine::Preferences::HasKey(kGuideOverKey) && !node->GetComponent<BattleAutopilot>() &&
        FightSceneHooks::addTutorial)
        FightSceneHooks::addTutorial(node);

    StartSequence(loader->CallOpponent());
    // On a repeated Init this reopens the verdict: until here the flag left by the last battle
    // keeps PostResult silent.
    gameEnd_ = false;
    // What the set-up read only to build the field (its backgrounds, bases, camera,
    // hero and lessons) goes now, not in the frame of the hundredth kill: a wave needs
    // none of it, and what waves spawn is held.
    ReleaseUnused();
}

void FightSceneManager::FindBases(engine::Node* bgRoot, bool endless) {
    // The stage field is child 0 and the endless field child 1. With a single child, a stage
    // battle passes the check below (1 <= 0 is false) and an endless one throws (1 <= 1).
    const std::size_t set = endless ? 1 : 0;
    if (bgRoot->ChildCount() <= set)
        throw engine::ContentError("FightSceneManager: \"BGRoot\" has no child " + std::to_string(set));
    engine::Node* field = bgRoot->GetChild(set);
    engine::Node* player = ExtensionMethods::FindDeepChild(field, TemplateNames::kPlayerBase);
    engine::Node* enemy = ExtensionMethods::FindDeepChild(field, TemplateNames::kEnemyBase);
    // A missing node and a node without a Character both end as an empty reference, so the one
    // check below covers both, and past it the two node pointers are known to be set.
    playerBase = player ? player->GetComponent<Character>() : nullptr;
    enemyBase = enemy ? enemy->GetComponent<Character>() : nullptr;
    if (!playerBase || !enemyBase)
        throw engine::ContentError("FightSceneManager: \"BGRoot/" + field->Name() +
                                   "\" lacks a \"PlayerBase\" or \"EnemyBase\" with a Character");
    playerBasePosition = player->Position();
    enemyBasePosition = enemy->Position();
}

void FightSceneManager::SetUpBases() {
    StrategyGameData& data = StrategyGameData::Loaded("FightSceneManager");
    const auto& units = data.characterDataConfig.characterDataDictionary;
    const auto found = units.find(UnitIds::kBase);
    if (found == units.end())
        throw engine::ContentError(std::string("characterDataConfig: no record with the id \"") + UnitIds::kBase +
                                   "\"");
    const std::shared_ptr<CharacterData> keep = found->second;
    // This is the shared record from the dictionary, not a copy, so the type and hit points
    // written here stay in the loaded data. The statue needs a clone for that reason: its stage
    // hit points would otherwise overwrite the keep's.
    keep->selfType = CharacterType::Base;
    keep->hp = keep->LevelHp();
    playerBase->Initialize(TeamType::Player, keep, CharacterState::IDLE_FIGHT);
    DeadLine::ApplyFor(*playerBase);
    InitBloodBar(*playerBase);
    playerBase->SwitchHorizontalDirection(Direction::Right);

    // The statue is the keep's record with the stage's own hit points, whatever the keep's level.
    std::shared_ptr<CharacterData> statue = keep->Clone();
    statue->selfType = CharacterType::Base;
    const StageData* stage = data.stageDataConfig.Find(data.currentStageId);
    if (!stage) throw engine::ContentError("stageDataConfig: no record with the id \"" + data.currentStageId + "\"");
    statue->hp = static_cast<float>(stage->statueHp);
    enemyBase->Initialize(TeamType::Opponent, statue, CharacterState::IDLE_FIGHT);
    DeadLine::ApplyFor(*enemyBase);
    InitBloodBar(*enemyBase);
    enemyBase->SwitchHorizontalDirection(Direction::Right);
}

void FightSceneManager::ShowBackgrounds(engine::Node* bgRoot, bool endless) {
    Show(bgRoot, TemplateNames::kEndlessField, endless);
    Show(bgRoot, TemplateNames::kMainField, !endless);
    engine::Node* far = GetNode()->GetScene()->Find(TemplateNames::kFarBackgrounds);
    // The far backgrounds are optional; without them only the near field has been switched.
    if (!far) return;
    if (endless) {
        Show(far, TemplateNames::kFarNight, true);
        Show(far, TemplateNames::kFarMeadow, false);
        Show(far, TemplateNames::kFarForest, false);
        return;
    }
    // Zero shows the meadow and any other value the forest, so one of the two is picked and the
    // other hidden. The draw happens only in a stage battle with far backgrounds, so moving it
    // changes how many random numbers a battle uses.
    const bool first = engine::Random::Range(0, 2) == 0;
    Show(far, TemplateNames::kFarNight, false);
    Show(far, TemplateNames::kFarMeadow, first);
    Show(far, TemplateNames::kFarForest, !first);
}

void FightSceneManager::StartCameraMove(engine::Node* target) {
    CameraMove* camera = CameraMove::Instance();
    // Stored even when there is no camera, so a reference from an earlier set-up does not linger.
    cameraMove = camera;
    if (camera) camera->SetCameraMode(CameraMode::FollowTarget_Area, target);
}

void FightSceneManager::KillAllOpponent() {
    CharacterLoader* loader = CharacterLoader::Instance();
    if (!loader) return;
    // Each death takes its unit off the list, so walk a copy.
    const CharacterLoader::Team opponents = loader->OpponentTeamList;
    // Index 0 is the enemy base that Init put there, and its death would count as a win. A unit
    // may also vanish during the walk, so each reference is asked again.
    for (std::size_t i = 1; i < opponents.size(); ++i)
        if (Character* unit = opponents[i].Get(); unit && !unit->IsDead)
            unit->SwitchToDeathMovement(StrategyGameKit::DamageInfo(), false);
}

void FightSceneManager::InitForTest() {
    KillAllOpponent();
    StartSequence(InitAgain());
}

// Runs Init again on the same manager, half a second after the kills. killCount carries on, since
// Init leaves it alone.
engine::Sequence FightSceneManager::InitAgain() {
    co_await engine::WaitSeconds(0.5f);
    Init();
}

// During the battle ------------------------------------------------------------------------

void FightSceneManager::PostResult(bool won) {
    // The flag goes up at once though the event is delayed, so the first decisive death wins. If
    // the enemy base falls at 10.0 s and the hero at 10.4 s, only GAME_WIN goes out, due at 11.5
    // s; battleDecided is called right away at 10.0 s.
    if (!gameEnd_) {
        TarnEventManager::Instance().PostNotificationDelay(won ? TarnEventType::GAME_WIN : TarnEventType::GAME_FAIL,
                                                           this, nullptr, this, kResultDelay);
        if (FightSceneHooks::battleDecided) FightSceneHooks::battleDecided(won);
    }
    gameEnd_ = true;
}

void FightSceneManager::OnCharacterDead(engine::Object* sender, const TarnEventArgs&) {
    auto* dead = dynamic_cast<Character*>(sender);
    if (dead) {
        // Either mark is enough: the unit's own flag or the Base type that SetUpBases writes into
        // the record. Bases are tested first, so a fallen enemy base ends the battle and credits
        // no energy.
        const bool base = dead->isBase ||
                          (dead->CharacterData() && dead->CharacterData()->selfType == CharacterType::Base);
        if (base) {
            // The node's name tells whose base fell, so renaming the base nodes breaks the verdict
            // as well as FindBases.
            const std::string& name = dead->GetNode()->Name();
            if (name == TemplateNames::kPlayerBase) PostResult(false);
            if (name == TemplateNames::kEnemyBase) PostResult(true);
            if (CameraMove* camera = CameraMove::Instance()) camera->setCameraBigShake();
        } else if (dead == player_.Get()) {
            PostResult(false);
        } else if (dead->TeamType() == TeamType::Opponent) {
            // Reached only by opponents that are not bases; the player's fallen units give
            // nothing.
            currentMp_ += dead->MpProvide;
        }
    }
    ++killCount;
    // True at 100, 200, 300 and so on, which spreads the cost of unloading over many kills.
    if (killCount % kReleaseEveryKills == 0) ReleaseUnused();
}

void FightSceneManager::OnStartLaGong(engine::Object*, const TarnEventArgs&) {
    Character* hero = player_.Get();
    // A negative progress means the hero has no live PlayerController, and then there is no draw
    // to show.
    if (!hero || PlayerController::SaveProgressOf(*hero) < 0.0f) return;
    engine::Node* gauge = hero->GetNode()->Find(TemplateNames::kPowerGauge);
    if (!gauge) return;
    gauge->SetActive(true);
    engine::Node* fill = hero->GetNode()->Find(TemplateNames::kPowerGaugeFill);
    // Without a fill image the reference stays empty and Update leaves the gauge as it is.
    strenghImg = fill ? fill->GetComponent<engine::Image>() : nullptr;
    allowStrenghChange = true;
}

void FightSceneManager::OnArcheryShootOut(engine::Object*, const TarnEventArgs&) {
    Character* hero = player_.Get();
    if (!hero || PlayerController::SaveProgressOf(*hero) < 0.0f) return;
    if (engine::Node* gauge = hero->GetNode()->Find(TemplateNames::kPowerGauge)) gauge->SetActive(false);
    // Cleared even when the gauge node is missing, so Update stops following the draw after the
    // shot.
    allowStrenghChange = false;
}

void FightSceneManager::Update() {
    if (!allowStrenghChange) return;
    Character* hero = player_.Get();
    engine::Image* fill = strenghImg.Get();
    // The hero or the image may go while the flag is still up, so both are looked up afresh each
    // frame.
    if (!hero || !fill) return;
    const float progress = PlayerController::SaveProgressOf(*hero);
    // If the controller has gone, progress is negative and the fill keeps its last value.
    if (progress >= 0.0f) fill->SetFillAmount(progress);
}

}  // namespace TarnGame
