#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/sdk/SdkHost.h"

namespace TarnGame {

// Remote settings, offline: integers by key from an optional JSON object in the
// data folder ({"start": 0, "middle": 100, ...}). ForceUpdate reads the file and
// reports Updated on a later frame. A missing file reports nothing, so stored
// values stay in force; a file that is not such an object is logged and ignored
// as a whole; a single value that is not an int32 is logged and skipped.
class RemoteSettings : public engine::ComponentT<RemoteSettings> {
public:
    static constexpr const char* kFileName = "remote_settings.json";
    // Larger files are not read: the settings are a handful of integers.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    RemoteSettings() = default;
    RemoteSettings(const RemoteSettings& other) : engine::ComponentT<RemoteSettings>(other) {}
    ~RemoteSettings() override;

    static RemoteSettings& Instance();
    static RemoteSettings* TryInstance() { return instance_; }

    engine::Event<> Updated;

    void ForceUpdate();
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const { return values_.contains(key); }

    // The values in a file's text; nothing (with the reason logged) when it is not valid.
    static std::optional<std::map<std::string, std::int32_t, std::less<>>> Parse(std::string_view text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    static inline RemoteSettings* instance_ = nullptr;
    std::map<std::string, std::int32_t, std::less<>> values_;
    SdkCallbacks callbacks_;
};

}  // namespace TarnGame
