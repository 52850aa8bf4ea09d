/*
 * Serves integer settings by key from a file in the data folder. ForceUpdate only queues a
 * refresh; Update runs the queue, and Refresh then reads, parses and swaps in the values before it
 * raises Updated. The component registers itself as the shared instance in Awake and withdraws in
 * OnDestroy or the destructor.
 */
#include "game/sdk/RemoteSettings.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace TarnGame {
namespace {
constexpr const char* kRemoteWhere = "remote settings file ";
}

RemoteSettings::~RemoteSettings() {
    // The comparison keeps a component that is going away from clearing the pointer when another
    // one has since registered.
    if (instance_ == this) instance_ = nullptr;
}

RemoteSettings& RemoteSettings::Instance() {
    // The return below depends on AddComponent having run Awake, which is what sets instance_.
    if (!instance_) SdkHostNode()->AddComponent<RemoteSettings>();
    return *instance_;
}

void RemoteSettings::Awake() { instance_ = this; }

void RemoteSettings::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void RemoteSettings::Update() { callbacks_.Run(); }

void RemoteSettings::ForceUpdate() {
    // Capturing this is enough because the queue is a member and runs only from this component's
    // own Update.
    callbacks_.Post([this] { Refresh(); });
}

std::int32_t RemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

std::optional<std::map<std::string, std::int32_t, std::less<>>> RemoteSettings::Parse(std::string_view text) {
    const std::string name = std::string(kRemoteWhere) + kFileName;
    if (text.size() > kMaxFileBytes) {
        engine::Log::Error(name + " is larger than " + std::to_string(kMaxFileBytes) + " bytes; it is ignored");
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(name + " is not a JSON object of integers; it is ignored");
        return std::nullopt;
    }
    std::map<std::string, std::int32_t, std::less<>> values;
    for (const auto& [key, value] : root.items()) {
        // The signed range test alone is not enough: 18446744073709551615 reads as -1 through
        // int64 and would pass, so large unsigned values are tested separately.
        const bool fits = value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
                          !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            engine::Log::Warning(name + ": the value of '" + key + "' is not a 32-bit integer; it is skipped");
            continue;
        }
        values.emplace(key, value.get<std::int32_t>());
    }
    return values;
}

void RemoteSettings::Refresh() {
    engine::DataFolderModule* folder = engine::Engine::Current().GetModule<engine::DataFolderModule>();
    // Each early return leaves values_ untouched and raises no event, so listeners keep working
    // with what they had.
    if (!folder) return;
    const std::optional<std::string> text = folder->Read(kFileName);
    if (!text) return;
    auto parsed = Parse(*text);
    if (!parsed) return;
    // The whole map is replaced, not merged: a key dropped from the file falls back to the
    // caller's default in GetInt.
    values_ = std::move(*parsed);
    engine::Log::Info(std::string("remote settings read: ") + std::to_string(values_.size()) + " values");
    // Raised last, so that listeners calling GetInt already see the new values.
    Updated.Invoke();
}

}  // namespace TarnGame
