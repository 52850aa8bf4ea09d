#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarnGame {

class CharacterData;
class CharacterSelectItem;

// The home scene's row of live unit models: swiped left and right a slot or three at
// a time, wrapping round, the middle one drawn largest and lowest. Tapping the middle
// unit opens its upgrade or unlock dialog; tapping another brings it to the middle.
class PlayerScrollHelper : public engine::ComponentT<PlayerScrollHelper> {
public:
    static constexpr const char* kModelFolder = "Prefab/Character/";
    static constexpr const char* kItemCanvas = "Prefab/HomeScene/CharacterSelectCanvas";
    static constexpr float kTapHoldSeconds = 0.2f;
    static constexpr float kTapTravelPixels = 1.0f;
    static constexpr int kPixelsPerSecondPerStep = 200;
    static constexpr int kMaxSteps = 3;

    ~PlayerScrollHelper() override;
    static PlayerScrollHelper* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // Fields: modelRemovals (pairs of a path under a model's root, "" for the root,
    // and a component type: the battle parts a figure of the row goes without).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void LoadObjects();
    std::int32_t GetCurrentIndex() const { return currentSelectIndex; }
    std::int32_t CurrentSelectIndex() const { return currentSelectIndex; }
    // Shows the unlock prices of the selected unit.
    void UnlockOrUpgrade();
    // Rebuilds the item's model after its unit changed (the upgrade dialog's callback).
    void TeamCosplay(engine::Component* item);

    // The steps a swipe of `pixels` in `seconds` moves: 1 to 3, signed by `rightward`.
    static int SwipeSteps(float pixels, float seconds, bool rightward);
    // The selected position for the carousel at world x `x`, made non-negative.
    static std::int32_t SnapIndex(float x, float space, std::int32_t count);
    // The local x of item `a` of `n` when the row is laid out.
    static float SlotX(std::int32_t a, std::int32_t n, float space);

    std::vector<CharacterData*> characterDataList;
    std::vector<engine::Ref<CharacterSelectItem>> itemList;
    std::vector<engine::Ref<CharacterSelectItem>> itemUnlockList, itemLockList;
    float minShift = 0.0f;
    float maxShift = 0.0f;
    float minMoveGap = 50.0f;
    glm::vec3 lastPosition{0.0f};
    float lastTime = 0.0f;
    float itemHorizontalSpace = 3.5f;
    bool moveComplete = true;
    std::int32_t lastSelectIndex = 0;
    engine::Ref<CharacterSelectItem> lastSelectItem;
    float slideTime = 0.0f;
    float mouseDownTime = 0.0f;
    glm::vec3 mouseDownPos{0.0f};
    bool isSlide = false;
    bool isClick = false;
    std::int32_t currentSelectIndex = 0;
    float maxScaleDistance = 35.0f;
    float scaleFractor = 1.5f;
    float lowPositionY = -1.7f;
    float moveDuration = 0.5f;
    std::vector<std::vector<std::string>> modelRemovals;

private:
    CharacterSelectItem* MakeItem(CharacterData& unit, bool unlocked, const glm::vec3& localPosition);
    void StripBattleParts(engine::Node& model) const;
    void Wrap();
    void Press(glm::vec2 screen, float now);
    void Hold(glm::vec2 screen, float now);
    void Release(glm::vec2 screen, float now);
    void Tap(CharacterSelectItem& item);
    void MoveBy(int steps, bool swipe);
    void Snap(bool swipe);
    void ScaleByDistance();
    CharacterSelectItem* Item(std::int32_t index) const;

    bool pressedOverUi_ = false;
    bool pressed_ = false;
    static inline PlayerScrollHelper* instance_ = nullptr;
};

}  // namespace TarnGame
