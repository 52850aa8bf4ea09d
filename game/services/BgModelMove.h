#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TarnGame {

// The home scene's row of figures behind the unit carousel: they slide a step at
// a time with it, wrap around at the ends, and rise a little near the centre.
class BgModelMove : public engine::ComponentT<BgModelMove> {
public:
    static constexpr float kModelZ = 3.6f;
    static constexpr float kStepDuration = 0.5f;
    static constexpr std::array<const char*, 7> kModelNames = {"ren",     "ren (1)", "ren (2)", "ren (3)",
                                                               "ren (4)", "ren (5)", "ren (6)"};

    BgModelMove() = default;
    BgModelMove(const BgModelMove& other) : engine::ComponentT<BgModelMove>(other) {}
    ~BgModelMove() override;

    // Set while enabled.
    static BgModelMove* Instance() { return instance_; }

    // Slides the row by `moveSize` spacings (the carousel passes minus its steps).
    void ModelMove(int moveSize);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Fields: itemHorizontalSpace, itemHorizontalSpaceOffset, maxScaleDistance.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    std::vector<engine::Ref<engine::Node>> bgModelList;
    float minShift = 0.0f;
    float maxShift = 0.0f;
    float itemHorizontalSpace = 3.5f;
    float itemHorizontalSpaceOffset = 0.6f;
    std::array<engine::Ref<engine::Node>, 7> bgModel;
    float maxScaleDistance = 15.0f;

private:
    static inline BgModelMove* instance_ = nullptr;
};

}  // namespace TarnGame
