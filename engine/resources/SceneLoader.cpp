/*
 * Builds a scene's root nodes from JSON, resolves the references between them and only then
 * attaches them to the scene. A ContentError on the way therefore leaves no half-filled scene
 * behind. One reader serves all the roots, so a reference may lead from one root into another.
 */
#include "engine/resources/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

void LoadSceneFile(Resources& resources, const std::string& name, Scene& scene) {
    // Resource paths may hold slashes, but a scene name may not: it is one file directly in
    // Scenes.
    if (!Resources::IsSafePath(name) || name.find('/') != std::string::npos)
        throw ContentError("invalid scene name '" + name + "'");
    const std::filesystem::path file = resources.AssetsDir() / "Scenes" / (name + ".json");
    // With an error code the check does not throw, so a file system error also ends in the
    // ContentError below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw ContentError("no scene file " + file.string());
    const nlohmann::json root = Resources::ReadJsonFile(file);
    TemplateReader reader(file.string(), &resources.Settings());
    const nlohmann::json* roots = root.is_array() ? &root : nullptr;
    // A bare list is accepted as well as an object. The contains check must come first, because
    // operator[] on a const object needs the key to exist.
    if (!roots && root.is_object() && root.contains("roots")) roots = &root["roots"];
    if (!roots || !roots->is_array()) reader.Fail("a scene holds a list \"roots\"");

    std::vector<std::unique_ptr<Node>> built;
    for (const nlohmann::json& entry : *roots) {
        built.push_back(BuildNode(entry, reader, EntryName(entry)));
    }
    // "Canvas/Button" looks for "Button" under a root named "Canvas". If several roots share that
    // name, the first one that has the rest of the path wins.
    reader.SetResolver([&built](std::string_view path) -> Node* {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& node : built) {
            if (node->Name() != first) continue;
            if (slash == std::string_view::npos) return node.get();
            if (Node* found = node->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    });
    reader.ResolveAll();
    // Must follow ResolveAll: the moves empty the pointers in `built`, which the resolver reads by
    // reference.
    for (auto& node : built) Node::Attach(std::move(node), nullptr, &scene);
}

}  // namespace engine
