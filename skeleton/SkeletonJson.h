#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "skeleton/SkeletonData.h"

namespace skeleton {

// Reads a skeleton in our JSON format (docs/skeleton-format.md), validating it.
// A fault throws engine::ContentError naming the file and the element.
std::shared_ptr<SkeletonData> ReadSkeletonJson(const nlohmann::json& root, const std::string& file);
std::shared_ptr<SkeletonData> ReadSkeletonFile(const std::filesystem::path& file);

}  // namespace skeleton
