#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"

// An engine configuration whose content is one folder of tests/fixtures.
inline engine::EngineConfig FixtureConfig(std::string_view folder) {
    engine::EngineConfig config;
    config.assetsDir = std::filesystem::path(BOWSTAND_FIXTURES) / folder;
    return config;
}
