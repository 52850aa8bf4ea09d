#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace TarnGame {

// The component of a chapter button on the map's chapter list.
class MapChapterBtn : public engine::ComponentT<MapChapterBtn> {
public:
    void Awake() override;
    // On a click: the button shows itself selected, then `callback(id)` runs.
    void Initialize(std::int32_t id, std::function<void(std::int32_t)> callback);
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Button> actionButton;
};

// The component of a stage hot spot: which entry of the stage list it stands for
// on the chapter now shown.
class MapChoose : public engine::ComponentT<MapChoose> {
public:
    std::int32_t mapIndex = 0;
};

}  // namespace TarnGame
