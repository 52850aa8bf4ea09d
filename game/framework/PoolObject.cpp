/*
 * Loads a pooled component's pool name from template fields, with its current name as the default.
 */
#include "game/framework/PoolObject.h"

#include "engine/resources/TemplateReader.h"

namespace TarnGame {

void PoolObject::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    poolName = reader.Get<std::string>(fields, "poolName", poolName);
}

}  // namespace TarnGame
