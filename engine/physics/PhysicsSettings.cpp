/*
 * Builds a PhysicsSettings from the "physics" object of the project settings. An absent section or
 * entry keeps its default, while one of the wrong form throws a ContentError naming the file and
 * the entry, so half-read settings are never returned. Collision lists are gathered as one bit
 * mask per layer and written to the matrix only once all have been read.
 */
#include "engine/physics/PhysicsSettings.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/ProjectSettings.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const ProjectSettings& settings, const std::string& entry, const std::string& what) {
    const std::string file = settings.File().empty() ? std::string("ProjectSettings.json") : settings.File();
    throw ContentError(file + ": physics." + entry + ": " + what);
}

int LayerOf(const ProjectSettings& settings, const nlohmann::json& name, const std::string& entry) {
    if (!name.is_string()) Fail(settings, entry, "layer names must be strings");
    return LayerMask::LayerOrDefault(settings, name.get<std::string>(), settings.File());
}

void ReadMatrix(const ProjectSettings& settings, const nlohmann::json& section, CollisionMatrix& matrix) {
    if (!section.is_object()) Fail(settings, "collisionMatrix", "must be an object of layer lists");
    std::uint32_t keyed = 0;
    std::array<std::uint32_t, 32> meets{};
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string entry = "collisionMatrix." + it.key();
        const int layer = LayerMask::LayerOrDefault(settings, it.key(), settings.File());
        if (!it.value().is_array()) Fail(settings, entry, "must be a list of layer names");
        // A layer with an empty list counts as keyed too, so it meets only the layers whose own
        // lists name it.
        keyed |= 1u << layer;
        for (const nlohmann::json& other : it.value()) {
            const int o = LayerOf(settings, other, entry);
            meets[layer] |= 1u << o;
            // Recorded both ways, so naming the pair in either list is enough.
            meets[o] |= 1u << layer;
        }
    }
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            // Layers without a list still meet each other. Given only "A": ["B"], A meets B but
            // neither C nor itself, while B and C meet because neither has a list.
            const bool bothFree = (keyed >> a & 1u) == 0 && (keyed >> b & 1u) == 0;
            matrix.SetCollision(a, b, bothFree || (meets[a] >> b & 1u) != 0);
        }
}

}  // namespace

PhysicsSettings PhysicsSettings::From(const ProjectSettings& settings) {
    PhysicsSettings out;
    const nlohmann::json& raw = settings.Raw();
    auto it = raw.find("physics");
    if (it == raw.end()) return out;
    const nlohmann::json& section = *it;
    if (!section.is_object()) Fail(settings, "", "the physics section must be an object");
    if (auto g = section.find("gravity"); g != section.end()) {
        if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number())
            Fail(settings, "gravity", "must be two numbers [x, y]");
        out.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    }
    auto readCount = [&](const char* key, int& field) {
        auto v = section.find(key);
        if (v == section.end()) return;
        // The type is tested first, since get<int> on a string would throw the JSON library's own
        // error instead of a ContentError.
        if (!v->is_number_integer() || v->get<int>() < 1) Fail(settings, key, "must be a positive integer");
        field = v->get<int>();
    };
    readCount("velocityIterations", out.velocityIterations);
    readCount("positionIterations", out.positionIterations);
    if (auto m = section.find("collisionMatrix"); m != section.end()) ReadMatrix(settings, *m, out.matrix);
    return out;
}

}  // namespace engine
