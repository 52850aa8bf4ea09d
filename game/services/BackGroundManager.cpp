/*
 * Turns a background's template fields into running scenery. Read fills the public lists and
 * queues the node lookups, Awake reports the lookups that failed and loads the ground and
 * decoration templates, and Start creates the nodes and measures the screen. From then on Update
 * drives the drift and the particles, while LayerScaleAndMove, called from outside with the
 * camera's zoom and position, handles loop layers, parallax and camera-bound nodes. Lightning runs
 * beside them as a sequence and depends on two results of Start: the node list of the first moving
 * object and screenLimit.
 */
#include "game/services/BackGroundManager.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "game/services/CameraMove.h"
#include "game/services/ParticleType.h"

namespace TarnGame {

namespace {

// A missing or null field means no movement. Names must match exactly, so "Up" is accepted while
// "up" falls through to Fail. Nothing is returned after Fail, so this relies on Fail not coming
// back.
Direction ReadDirection(const nlohmann::json& entry, engine::TemplateReader& reader) {
    auto it = entry.find("moveDirection");
    if (it == entry.end() || it->is_null()) return Direction::None;
    if (it->is_number_integer()) return static_cast<Direction>(it->get<int>());
    static constexpr std::pair<const char*, Direction> kNames[] = {
        {"None", Direction::None}, {"Up", Direction::Up}, {"Down", Direction::Down},
        {"Left", Direction::Left}, {"Right", Direction::Right}};
    if (it->is_string())
        for (const auto& [name, direction] : kNames)
            if (it->get<std::string>() == name) return direction;
    reader.Fail("field 'moveDirection' must be Up, Down, Left, Right or their numbers");
}

}  // namespace

// The pointer is cleared only while it still names this object. If another background has been
// enabled since, it owns instance_, and clearing it here would unpublish the one in use. OnDisable
// and OnDestroy keep the same rule.
BackGroundManager::~BackGroundManager() {
    if (instance_ == this) instance_ = nullptr;
}

// The faults in missing_ come from the lookups that SoftNodeRef queued, so those have to run
// before this for their messages to be logged here.
void BackGroundManager::Awake() {
    instance_ = this;
    for (const std::string& fault : missing_) engine::Log::Error(fault);
    // Read now, while the stage loads, so that laying the ground and the drift in
    // the battle's first frame reads no file.
    for (const TiledGroundObject& ground : tiledGroundObjectList)
        if (!ground.groundCellPath.empty()) templates_.Template(ground.groundCellPath);
    // MovingObject::Init picks among these paths at random, so the whole array is loaded, not just
    // as many entries as count asks for.
    for (const MovingObject& moving : movingObjectList)
        for (const std::string& path : moving.prefabArray) templates_.Template(path);
}

// Publishes again because OnDisable withdraws the pointer, and a background that is switched back
// on gets no other chance to reclaim it. Without light nodes there is nothing to flash, so no
// sequence is started.
void BackGroundManager::OnEnable() {
    instance_ = this;
    if (!lightEffects.empty()) StartSequence(Lightning());
}

void BackGroundManager::OnDisable() {
    if (instance_ == this) instance_ = nullptr;
    // Lightning leaves the lights on for kLightningOn seconds between its two SetLights calls.
    // Switching them off here keeps a background disabled in the middle of a flash from staying
    // lit.
    SetLights(false);
}

void BackGroundManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Reading ---------------------------------------------------------------------------

void BackGroundManager::SoftNodeRef(engine::TemplateReader& reader, engine::Ref<engine::Node>& field,
                                    const nlohmann::json& fields, const char* key) {
    // An absent or null key leaves the reference empty without a message; a value of another type
    // is a hard failure; a path that finds no node is only noted, and the rest of the background
    // still works.
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_string()) reader.Fail(std::string("field '") + key + "' must be a node path");
    // The lookup runs later and writes through the captured address of field, so the object
    // holding that reference must not move or be destroyed before then, and the reader must still
    // exist. The path and key are captured as copies because the JSON and the key pointer need not
    // last that long.
    reader.Later([this, &reader, &field, path = it->get<std::string>(), key = std::string(key)] {
        engine::Node* node = reader.Resolve(path);
        if (node)
            field = node;
        else
            missing_.push_back(templateFile_ + ": " + TypeName() + " field '" + key + "' names no node at '" + path + "'");
    });
}

void BackGroundManager::SoftNodeRefs(engine::TemplateReader& reader, std::vector<engine::Ref<engine::Node>>& field,
                                     const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_array()) reader.Fail(std::string("field '") + key + "' must be a list of node paths");
    // The full size is set before any lookup is queued. Growing the vector entry by entry could
    // reallocate it and leave the earlier lambdas writing to freed memory.
    field.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Wrapping the element in a one-field object lets SoftNodeRef apply its usual rules: with
        // key "lightEffects", the element "A/B" becomes {"lightEffects": "A/B"}. A null element
        // keeps its place as an empty reference, which the loops over these lists skip.
        const nlohmann::json entry{{key, (*it)[i]}};
        SoftNodeRef(reader, field[i], entry, key);
    }
}

void BackGroundManager::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    // Stored first because the messages for failed node lookups, and later those of Start, name
    // this file.
    templateFile_ = reader.File();
    backgroundColor = reader.Color(fields, "backgroundColor", backgroundColor);
    reader.List(fields, "tiledGroundObjectList", tiledGroundObjectList,
                [&](const nlohmann::json& e, TiledGroundObject& ground) {
                    SoftNodeRef(reader, ground.parent, e, "parent");
                    ground.groundCellPath = reader.Get<std::string>(e, "groundCellPath", "");
                    ground.count = reader.Get<std::int32_t>(e, "count", 0);
                    ground.cellWidth = reader.Get<float>(e, "cellWidth", 0.0f);
                });
    reader.List(fields, "movingObjectList", movingObjectList, [&](const nlohmann::json& e, MovingObject& moving) {
        SoftNodeRef(reader, moving.parent, e, "parent");
        moving.prefabArray = reader.Get<std::vector<std::string>>(e, "prefabArray", {});
        moving.flip = reader.Get<bool>(e, "flip", false);
        moving.distance = reader.Get<float>(e, "distance", 0.0f);
        moving.moveDirection = ReadDirection(e, reader);
        moving.count = reader.Get<std::int32_t>(e, "count", 0);
        moving.randomShow = reader.Get<bool>(e, "randomShow", false);
        // The factor multiplies the frame time in MovingObject::Update, so the default of 1 drifts
        // one local unit per second and 0 would hold the decorations still.
        moving.moveVelocityFractor = reader.Get<float>(e, "moveVelocityFractor", 1.0f);
    });
    reader.List(fields, "layerScaleObjectList", layerScaleObjectList,
                [&](const nlohmann::json& e, LayerScaleObject& layer) {
                    SoftNodeRef(reader, layer.layerRoot, e, "layerRoot");
                    layer.virtualDistance = reader.Get<float>(e, "virtualDistance", 0.0f);
                });
    reader.List(fields, "randomParticleObjectList", randomParticleObjectList,
                [&](const nlohmann::json& e, RandomParticleObject& particles) {
                    SoftNodeRef(reader, particles.parent, e, "parent");
                    particles.effectType = static_cast<ParticleType>(reader.Get<std::int32_t>(e, "effectType", 0));
                    particles.minPosition = reader.Vec3(e, "minPosition");
                    particles.maxPosition = reader.Vec3(e, "maxPosition");
                    particles.minInterval = reader.Get<float>(e, "minInterval", 1.0f);
                    particles.maxInterval = reader.Get<float>(e, "maxInterval", 1.0f);
                    particles.amount = reader.Get<std::int32_t>(e, "amount", 0);
                });
    // Here and for moveWithCameraObject, a value that is not an object is passed over silently and
    // the defaults stay.
    if (auto it = fields.find("loopBackgroundConfig"); it != fields.end() && it->is_object()) {
        loopBackgroundConfig.offset = reader.Get<float>(*it, "offset", 0.0f);
        reader.List(*it, "loopBackgroundLayerList", loopBackgroundConfig.loopBackgroundLayerList,
                    [&](const nlohmann::json& e, LoopBackgroundLayerObject& layer) {
                        SoftNodeRef(reader, layer.rootLayerTransform, e, "rootLayerTransform");
                    });
    }
    if (auto it = fields.find("moveWithCameraObject"); it != fields.end() && it->is_object())
        SoftNodeRefs(reader, moveWithCameraObject.transformArray, *it, "transformArray");
    SoftNodeRefs(reader, lightEffects, fields, "lightEffects");
}

// Covers the references read from the template as well as the lists that Init fills at run time,
// transformList and transformArray. A new node reference in one of these structures needs its own
// line here, or it is left out of the remapping.
void BackGroundManager::RemapRefs(const engine::RefRemap& remap) {
    for (auto& ground : tiledGroundObjectList) remap(ground.parent);
    for (auto& moving : movingObjectList) {
        remap(moving.parent);
        remap(moving.transformList);
    }
    for (auto& layer : layerScaleObjectList) remap(layer.layerRoot);
    for (auto& particles : randomParticleObjectList) remap(particles.parent);
    for (auto& layer : loopBackgroundConfig.loopBackgroundLayerList) {
        remap(layer.rootLayerTransform);
        remap(layer.transformArray);
    }
    remap(moveWithCameraObject.transformArray);
    remap(lightEffects);
}

// Running ---------------------------------------------------------------------------

void BackGroundManager::Start() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera) camera->SetBackgroundColor(backgroundColor);
    // Error messages name the template file, or the node when no file name was recorded.
    const std::string where = templateFile_.empty() ? GetNode()->Name() : templateFile_;
    // An entry without a parent is skipped quietly, since a path that found no node was already
    // reported in Awake. A false result here therefore means that the cell template did not load.
    for (TiledGroundObject& ground : tiledGroundObjectList)
        if (ground.parent.Get() && !ground.Init())
            engine::Log::Error(where + ": the ground cell '" + ground.groundCellPath + "' does not load");
    for (MovingObject& moving : movingObjectList)
        for (const std::string& path : moving.Init())
            engine::Log::Error(where + ": the decoration '" + path + "' does not load");
    for (RandomParticleObject& particles : randomParticleObjectList) particles.Init();

    // The orthographic size is half the view's height, so twice the size times the aspect gives
    // the full width: size 5 and aspect 1.6 make 16 units.
    const float visibleWidth = camera ? 2.0f * camera->OrthographicSize() * camera->Aspect() : 0.0f;
    const float screenWidth = CameraMove::Instance() ? CameraMove::Instance()->ScreenWidthInWorld() : visibleWidth;
    for (LoopBackgroundLayerObject& layer : loopBackgroundConfig.loopBackgroundLayerList)
        if (layer.rootLayerTransform.Get() && !layer.Init(screenWidth, loopBackgroundConfig.offset))
            engine::Log::Error("Object count in layer must bigger than 1");
    // The limits are world x values taken once, here, and are not moved along with the camera.
    // With the camera at 2 and a width of 16 they are -6 and 10. Without a camera both are 0, no x
    // lies strictly between them, and Lightning never fires.
    const float x = camera ? camera->Position().x : 0.0f;
    screenLimit = {x - visibleWidth / 2.0f, x + visibleWidth / 2.0f};
}

void BackGroundManager::Update() {
    for (MovingObject& moving : movingObjectList) moving.Update();
    for (RandomParticleObject& particles : randomParticleObjectList) particles.Update();
}

void BackGroundManager::LayerScaleAndMove(float rate, float positionx, Direction moveDirection) {
    for (LoopBackgroundLayerObject& layer : loopBackgroundConfig.loopBackgroundLayerList)
        layer.DoUpdate(positionx, moveDirection);
    for (LayerScaleObject& layer : layerScaleObjectList) {
        engine::Node* root = layer.layerRoot.Get();
        if (!root) continue;
        // At virtualDistance 0.1 and rate 0.5 the scale is 1 + 0.1 * 0.5 * 1.3 = 1.065, and a
        // camera at x 2 shifts the layer to local x 0.1 * 2 * 100 = 20. Both are computed from
        // scratch on each call, so no error builds up. A virtualDistance of 0 keeps scale 1 and x
        // 0.
        root->SetLocalScale(glm::vec3(1.0f + layer.virtualDistance * rate * kLayerScaleFactor));
        root->SetLocalPosition({layer.virtualDistance * positionx * kLayerShiftFactor, root->LocalPosition().y, 0.0f});
    }
    for (auto& ref : moveWithCameraObject.transformArray)
        if (engine::Node* node = ref.Get()) {
            // Only x follows the camera; height and depth stay as placed.
            const glm::vec3 p = node->Position();
            node->SetPosition({positionx, p.y, p.z});
        }
}

void BackGroundManager::SetLights(bool on) {
    for (auto& ref : lightEffects)
        if (engine::Node* light = ref.Get()) light->SetActive(on);
}

// A flash every three or four seconds, while a storm cloud is over the field.
engine::Sequence BackGroundManager::Lightning() {
    while (true) {
        // The wait stands ahead of both continue statements, so each pass suspends at least once.
        // Moving it below them would let the loop spin without ever yielding the frame.
        co_await engine::WaitSeconds(static_cast<float>(engine::Random::Range(3, 5)));
        // Only the first entry of movingObjectList counts as storm clouds, so the order of that
        // list in the template matters.
        if (movingObjectList.empty()) continue;
        bool overField = false;
        for (auto& ref : movingObjectList.front().transformList)
            if (engine::Node* cloud = ref.Get()) {
                const float x = cloud->Position().x;
                // One cloud inside the limits is enough. World x is compared, because screenLimit
                // is in world units while the drift itself works in local ones.
                overField = overField || (x > screenLimit.x && x < screenLimit.y);
            }
        if (!overField) continue;
        SetLights(true);
        co_await engine::WaitSeconds(kLightningOn);
        SetLights(false);
    }
}

}  // namespace TarnGame
