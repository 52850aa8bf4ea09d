#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
class Node;
}  // namespace engine
namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

class TarnEventArgs;
class FightSceneManager;

// What the battle flow hands to the parts of the game built on top of it: the
// fight screens and the first-battle tutorial. Each is optional; the battle
// runs without them.
struct FightSceneHooks {
    // Resets the UI managers and the context stack and pushes the fight screen (the
    // test panel's when `testScene`).
    static inline std::function<void(bool testScene)> openFightScreen;
    // Adds what opens the pause and result screens to the manager's node.
    static inline std::function<void(engine::Node* manager)> addBattleScreens;
    // Adds the first-battle tutorial to the manager's node.
    static inline std::function<void(engine::Node* manager)> addTutorial;
    // Taps the fight screen's summon button at `position` (from the left); false when
    // there is no such button.
    static inline std::function<bool(std::size_t position)> pressSummonButton;
    // How many summon buttons the fight screen shows.
    static inline std::function<std::size_t()> summonButtonCount;
    // A battle's life, for whoever keeps a record of it: set up (heard first, before
    // the battle reads its stage, line-up or random numbers), decided (once, when the
    // first decisive death is handled) and left (its manager goes).
    static inline std::function<void(FightSceneManager& manager)> battleStarting;
    static inline std::function<void(bool won)> battleDecided;
    static inline std::function<void()> battleLeft;
};

// The battle flow manager: sets the battle up (bases, energy, hero, screens, the
// opponent script), credits energy for kills and decides the battle on the first
// decisive death, posting the one result 1.5 s of game time later.
class FightSceneManager : public engine::ComponentT<FightSceneManager> {
public:
    static constexpr float kResultDelay = 1.5f;
    static constexpr float kGroundLineY = -1.6f;
    static constexpr const char* kTestSceneName = "FightScene_Test";

    FightSceneManager() = default;
    // A copy is not published.
    FightSceneManager(const FightSceneManager& other) : engine::ComponentT<FightSceneManager>(other) {}
    ~FightSceneManager() override;

    static FightSceneManager* Instance() { return instance_; }

    void Init();
    void StartCameraMove(engine::Node* target);
    void KillAllOpponent();
    void InitForTest();

    bool GameEnd() const { return gameEnd_; }
    void SetGameEnd(bool value) { gameEnd_ = value; }
    std::int32_t CurrentMp() const { return currentMp_; }
    void SetCurrentMp(std::int32_t value) { currentMp_ = value; }
    std::int32_t EndlessTotalFuck() const { return endlessTotalFuck_; }
    void SetEndlessTotalFuck(std::int32_t value) { endlessTotalFuck_ = value; }
    StrategyGameKit::Character* Player() const { return player_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    glm::vec3 playerBasePosition{0.0f};
    engine::Ref<StrategyGameKit::Character> playerBase;
    glm::vec3 enemyBasePosition{0.0f};
    engine::Ref<StrategyGameKit::Character> enemyBase;
    float GroundLineY = kGroundLineY;
    engine::Ref<engine::Component> cameraMove;
    engine::Ref<engine::Image> strenghImg;
    bool allowStrenghChange = false;
    std::int32_t killCount = 0;

private:
    void OnCharacterDead(engine::Object* sender, const TarnEventArgs& args);
    void OnStartLaGong(engine::Object* sender, const TarnEventArgs& args);
    void OnArcheryShootOut(engine::Object* sender, const TarnEventArgs& args);
    void PostResult(bool won);
    void FindBases(engine::Node* bgRoot, bool endless);
    void SetUpBases();
    void ShowBackgrounds(engine::Node* bgRoot, bool endless);
    engine::Sequence InitAgain();

    std::int32_t endlessTotalFuck_ = 0;
    bool gameEnd_ = false;
    bool started_ = false;  // Init ran: the battle was set up
    std::int32_t currentMp_ = 0;
    engine::Ref<StrategyGameKit::Character> player_;
    static inline FightSceneManager* instance_ = nullptr;
};

}  // namespace TarnGame
