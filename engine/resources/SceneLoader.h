#pragma once
#include <string>

namespace engine {

class Resources;
class Scene;

// Fills `scene` from Scenes/NAME.json under the assets folder: {"roots": [node, ...]}.
// References in a scene are paths from its roots ("Canvas/Button").
void LoadSceneFile(Resources& resources, const std::string& name, Scene& scene);

}  // namespace engine
