#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace TarnGame {

// The node that carries the offline stand-ins of the outside services (adverts,
// game services, remote settings): made on first use, it survives scene changes.
engine::Node* SdkHostNode();

// The stand-ins' settings (Resources/Sdk/OfflineSdk.json), the object at `section`;
// an empty object when the file or the section is missing. A malformed file is
// logged and reads as empty.
nlohmann::json SdkSettingsSection(const char* section);

// Callbacks to the game are delivered from the stand-in's own Update, as the real
// services deliver theirs on the main thread a little later: never inside the
// caller's own call.
class SdkCallbacks {
public:
    void Post(std::function<void()> call) { pending_.push_back(std::move(call)); }
    void Run();
    bool Empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace TarnGame
