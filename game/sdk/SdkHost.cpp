/*
 * Provides what the offline services share: a persistent host node, their settings sections and a
 * deferred callback queue. A service posts results with Post and delivers them by calling Run from
 * its Update.
 */
#include "game/sdk/SdkHost.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace TarnGame {
namespace {
constexpr const char* kSettingsPath = "Sdk/OfflineSdk";
}

engine::Node* SdkHostNode() {
    static engine::Ref<engine::Node> host;
    // The Ref tests false once the node is destroyed, so a later call makes a new host.
    if (!host) {
        engine::Node* node = engine::Node::Create("OfflineSdk");
        node->DontDestroyOnLoad();
        host = node;
    }
    return host.Get();
}

nlohmann::json SdkSettingsSection(const char* section) {
    const nlohmann::json empty = nlohmann::json::object();
    std::shared_ptr<engine::JsonAsset> asset;
    try {
        asset = engine::Resources::Get().Load<engine::JsonAsset>(kSettingsPath);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("offline SDK settings are ignored: ") + e.what());
        return empty;
    }
    if (!asset || !asset->Root().is_object()) return empty;
    const auto found = asset->Root().find(section);
    return found != asset->Root().end() && found->is_object() ? *found : empty;
}

void SdkCallbacks::Run() {
    // What a callback posts runs on the next frame.
    running_.swap(pending_);
    for (auto& call : running_) {
        // Caught per callback, so one that throws does not stop those behind it.
        try {
            call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SDK callback failed: ") + e.what());
        }
    }
    // Without this the next swap would put the finished calls back into pending_ and they would
    // run again.
    running_.clear();
}

}  // namespace TarnGame
