#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame::StrategyGameKit {
class Character;
class CharacterHurtBox;
}

namespace TarnGame {

// The first battle's lessons: a first shot, then a first summon. The lessons come
// from "Guide/FirstBattle" (the stage they run on and a tip per lesson). On that
// stage of the main mission, once an opponent comes within reach, the game stops,
// a hand points at him and a tip says to shoot; a tap lets a guided arrow kill him.
// Then the screen dims around the first summon button, the hand points at it, and
// the game waits for the summon (a tap on the button or its key). After the last lesson the game
// remembers, under "GUIDE_IS_OVER", that the player has been taught.
class GuideManager : public engine::ComponentT<GuideManager> {
public:
    static constexpr const char* kGuideOverKey = "GUIDE_IS_OVER";
    static constexpr const char* kLessons = "Guide/FirstBattle";
    static constexpr const char* kFingerTemplate = "Prefab/Gizmo/Finger";
    static constexpr const char* kTipTemplate = "View/Common/GuideTip";

    static GuideManager* AddTo(engine::Node& manager);

    // Reads the lessons as the battle is set up, so that its first frame reads no file.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The lessons' steps, each once its predecessor's flag is set.
    void Scene1();
    void Scene2();
    void Scene3();
    void Scene4();
    void GuideOver();

    // Which step runs next (0 to 4, 4 being the end).
    std::size_t NextStep() const;

    engine::Ref<StrategyGameKit::Character> enemy100;
    engine::Ref<StrategyGameKit::Character> player;
    engine::Ref<engine::Node> finger;
    engine::Ref<engine::Node> guideTip;
    engine::Ref<engine::Node> highlighted;
    std::int32_t stepCount = 4;
    std::vector<bool> sceneStepFlagList;

    std::string stage;
    std::string shootTip, summonTip;
    std::size_t minOpponents = 2;
    float within = 8.0f;

private:
    bool ReadLessons();
    bool ShootLessonDue();
    bool SummonLessonDue();
    bool Pressed() const;
    void PlaceDim(engine::Node* guideMask, engine::Node* target);
    bool waitingClearMark_ = false;
    engine::Ref<StrategyGameKit::CharacterHurtBox> guidedBox_;
    // The energy when the summon was asked for: a summon spends some.
    std::int32_t askedAt_ = 0;
};

}  // namespace TarnGame
