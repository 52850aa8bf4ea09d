/*
 * Places the repeated pieces of a background and reuses a fixed set of nodes so that they seem
 * endless. The Init methods create or collect the nodes and work out the bounds;
 * MovingObject::Update and LoopBackgroundLayerObject::DoUpdate then move a node that passed a
 * bound to the other end of its row. Both treat their array as a ring in ascending position, so
 * the order set up by Init must be kept.
 */
#include "game/services/BackgroundObjects.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/framework/TimeManager.h"

namespace TarnGame {

namespace {

constexpr const char* kDefaultState = "default";

// Decorations that loop an animation start at different points of it, so a row
// of them never moves in step.
void PlayDefaultFromRandomPoint(engine::Node& node) {
    auto* animator = node.GetComponentInChildren<engine::Animator>();
    if (animator && animator->HasState(kDefaultState)) animator->Play(kDefaultState, engine::Random::Value());
}

// None gives a zero vector, so decorations without a direction are laid out but stay where they
// are.
glm::vec3 UnitVector(Direction direction) {
    switch (direction) {
        case Direction::Up: return {0, 1, 0};
        case Direction::Down: return {0, -1, 0};
        case Direction::Left: return {-1, 0, 0};
        case Direction::Right: return {1, 0, 0};
        default: return glm::vec3(0.0f);
    }
}

// Anything not horizontal is handled as vertical, None included, so such decorations are spread
// along y.
bool Horizontal(Direction direction) { return direction == Direction::Left || direction == Direction::Right; }

std::shared_ptr<engine::NodeTemplate> LoadTemplate(const std::string& path) {
    return engine::Resources::Get().Load<engine::NodeTemplate>(path);
}

}  // namespace

bool TiledGroundObject::Init() {
    engine::Node* root = parent.Get();
    std::shared_ptr<engine::NodeTemplate> cell = LoadTemplate(groundCellPath);
    if (!root || !cell) return false;
    // Integer halving centres an odd row and gives an even one its extra cell on the left: with
    // cellWidth 4, a count of 5 lands at -8, -4, 0, 4, 8 and a count of 4 at -8, -4, 0, 4.
    const std::int32_t half = count / 2;
    for (std::int32_t i = 0; i < count; ++i) {
        engine::Node* made = engine::Instantiate(*cell, root);
        made->SetLocalPosition({cellWidth * static_cast<float>(i - half), 0.0f, 0.0f});
        made->SetLocalScale(glm::vec3(1.0f));
        PlayDefaultFromRandomPoint(*made);
    }
    return true;
}

std::vector<std::string> MovingObject::Init() {
    std::vector<std::string> missing;
    const std::int32_t half = count / 2;
    // The bounds are the first and last places of the row: for count 5 and distance 3 they are -6
    // and 6, for count 4 they are -6 and 3.
    minShift = distance * static_cast<float>(-half);
    maxShift = distance * static_cast<float>(count - half - 1);
    engine::Node* root = parent.Get();
    for (std::int32_t i = 0; i < count && root; ++i) {
        if (prefabArray.empty()) break;
        // The upper end of the range is exclusive, which keeps the index valid; the check for an
        // empty array above has to come first.
        const std::string& path = prefabArray[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(prefabArray.size())))];
        std::shared_ptr<engine::NodeTemplate> prefab = LoadTemplate(path);
        if (!prefab) {
            // The place of a failed pick stays empty and the others keep their spacing. A path
            // picked twice is listed twice.
            missing.push_back(path);
            continue;
        }
        engine::Node* made = engine::Instantiate(*prefab, root);
        // The mirroring is applied to the first child and replaces its scale, leaving the created
        // node's own scale alone.
        if (flip && made->ChildCount() > 0) made->GetChild(0)->SetLocalScale({-1.0f, 1.0f, 1.0f});
        PlayDefaultFromRandomPoint(*made);
        const float at = distance * static_cast<float>(i - half);
        made->SetLocalPosition(Horizontal(moveDirection) ? glm::vec3(at, 0, 0) : glm::vec3(0, at, 0));
        // Nodes are appended in ascending position, the order on which Update's neighbour lookup
        // depends.
        transformList.emplace_back(made);
    }
    moveVector3 = UnitVector(moveDirection);
    return missing;
}

void MovingObject::Update() {
    const glm::vec3 step = moveVector3 * TimeManager::FrameTime() * moveVelocityFractor;
    const std::size_t n = transformList.size();
    // All nodes are moved before any is recycled, so a neighbour's coordinate already includes
    // this frame's step.
    for (auto& ref : transformList)
        if (engine::Node* node = ref.Get()) node->SetLocalPosition(node->LocalPosition() + step);
    if (n == 0) return;
    // Each node that left re-enters one spacing behind its neighbour in the ring.
    auto coordinate = [this](std::size_t j) {
        engine::Node* node = transformList[j].Get();
        if (!node) return 0.0f;
        return Horizontal(moveDirection) ? node->LocalPosition().x : node->LocalPosition().y;
    };
    for (std::size_t j = 0; j < n; ++j) {
        engine::Node* node = transformList[j].Get();
        if (!node) continue;
        const float own = coordinate(j);
        const bool backward = moveDirection == Direction::Left || moveDirection == Direction::Down;
        const bool forward = moveDirection == Direction::Right || moveDirection == Direction::Up;
        if (!(backward && own < minShift) && !(forward && own > maxShift)) continue;
        // With randomShow the gap varies from half to one and a half spacings: for distance 4,
        // between 2 and 6.
        const float d = randomShow ? distance * engine::Random::Range(0.5f, 1.5f) : distance;
        // Moving left with five nodes 3 apart, node 0 reaches -6.1 and passes the bound of -6. Its
        // ring neighbour, node 4, is then at 5.9, so node 0 goes to 8.9. Measuring from the
        // neighbour rather than from the bound keeps the spacing exact despite the overshoot.
        const float placed = backward ? coordinate((j + n - 1) % n) + d : coordinate((j + 1) % n) - d;
        node->SetLocalPosition(Horizontal(moveDirection) ? glm::vec3(placed, 0, 0) : glm::vec3(0, placed, 0));
        node->SetActive(true);
    }
}

bool LoopBackgroundLayerObject::Init(float screenWidth, float offset) {
    // A tile is recycled once its position is this far from the camera: half the screen plus the
    // margin, so width 16 and offset 2 give 10.
    maxOffset = offset + screenWidth / 2.0f;
    transformArray.clear();
    transformWidthArray.clear();
    engine::Node* root = rootLayerTransform.Get();
    if (!root) return false;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) transformArray.emplace_back(root->GetChild(i));
    objectCount = static_cast<std::int32_t>(transformArray.size());
    // A tile's width is measured from a neighbour, so one tile is not enough. Emptying the array
    // makes DoUpdate return at once for this layer.
    if (objectCount < 2) {
        transformArray.clear();
        return false;
    }
    const std::size_t n = transformArray.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The last tile has no successor and takes the distance to its predecessor: tiles at 0, 10
        // and 25 get widths 10, 15 and 15.
        const std::size_t other = i + 1 < n ? i + 1 : i - 1;
        transformWidthArray.push_back(
            std::abs(transformArray[other].Get()->Position().x - transformArray[i].Get()->Position().x));
    }
    return true;
}

// Expects the children in order from left to right. With tiles at 0, 10 and 20, widths of 10 and
// maxOffset 10, a camera moving right at 10.5 finds tile 0 below 0.5 and sets it at 20 + 10 = 30.
// Moving left mirrors this, and other directions recycle nothing.
void LoopBackgroundLayerObject::DoUpdate(float x, Direction moveDirection) {
    const std::size_t n = transformArray.size();
    if (n < 2) return;
    auto worldX = [this](std::size_t i) {
        engine::Node* node = transformArray[i].Get();
        return node ? node->Position().x : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node* tile = transformArray[i].Get();
        if (!tile) continue;
        const glm::vec3 p = tile->Position();
        if (moveDirection == Direction::Right && p.x < x - maxOffset)
            tile->SetPosition({worldX((i + n - 1) % n) + transformWidthArray[i], p.y, p.z});
        else if (moveDirection == Direction::Left && p.x > x + maxOffset)
            tile->SetPosition({worldX((i + 1) % n) - transformWidthArray[i], p.y, p.z});
    }
}

}  // namespace TarnGame
