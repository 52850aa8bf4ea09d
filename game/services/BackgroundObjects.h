#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/framework/Direction.h"

namespace engine {
class Node;
}

namespace TarnGame {

// A strip of identical ground cells side by side, centred on its parent.
struct TiledGroundObject {
    engine::Ref<engine::Node> parent;
    std::string groundCellPath;
    std::int32_t count = 0;
    float cellWidth = 0.0f;

    // False when the cell does not load (nothing is made then).
    bool Init();
};

// Decorations that drift one way forever: the one leaving at the far side comes
// back in behind the last one on the near side.
struct MovingObject {
    std::vector<engine::Ref<engine::Node>> transformList;
    float maxShift = 0.0f;
    float minShift = 0.0f;
    glm::vec3 moveVector3{0.0f};
    std::vector<std::string> prefabArray;
    bool flip = false;
    float distance = 0.0f;
    Direction moveDirection = Direction::None;
    std::int32_t count = 0;
    engine::Ref<engine::Node> parent;
    bool randomShow = false;
    float moveVelocityFractor = 1.0f;

    // The templates of prefabArray that did not load.
    std::vector<std::string> Init();
    void Update();
};

// A layer of tiles side by side that the camera never sees the end of: a tile
// left behind by more than maxOffset is put in front of the others.
struct LoopBackgroundLayerObject {
    engine::Ref<engine::Node> rootLayerTransform;
    std::vector<engine::Ref<engine::Node>> transformArray;
    std::vector<float> transformWidthArray;
    float maxOffset = 0.0f;
    std::int32_t objectCount = 0;

    // False (and the layer stays still) with fewer than two tiles.
    bool Init(float screenWidth, float offset);
    void DoUpdate(float x, Direction moveDirection);
};

struct LoopBackgroundConfig {
    float offset = 0.0f;
    std::vector<LoopBackgroundLayerObject> loopBackgroundLayerList;
};

// A layer that slides and grows with the camera: the larger its virtual distance,
// the more it keeps up with the camera, so the farther away it looks.
struct LayerScaleObject {
    engine::Ref<engine::Node> layerRoot;
    float virtualDistance = 0.0f;
};

// Nodes that stay at the camera's x (the sky).
struct MoveWithCameraObject {
    std::vector<engine::Ref<engine::Node>> transformArray;
};

}  // namespace TarnGame
