#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/LoadEvenetType.h"

namespace engine {
class Asset;
}

namespace TarnGame {

class TarnScriptableObject;

// Where the game's outward actions go. These are settings (on the framework
// template), so that no outside address is a constant of the code; the defaults
// name hosts under the reserved .invalid domain.
struct FrameworkSettings {
    std::string storeHost = "store.bowstand.invalid";
    std::string applicationId = "com.bowstand.game";
    std::string productName = "Bowstand";
};

// The long-lived framework node's component: loads the data assets, takes the
// start timestamp from the time service, adds the global services in order and
// reports SUCCESS to whoever created it.
class TarnGameFramework : public engine::ComponentT<TarnGameFramework> {
public:
    static constexpr const char* KEY_ALLOW_RATE_US = "allow_rate_us";
    static constexpr const char* kDefaultTimeUrl = "https://time.bowstand.invalid/times.php";
    static constexpr double kTimeRequestSeconds = 10.0;
    static constexpr int kTargetFrameRate = 45;

    TarnGameFramework() = default;
    // A copy has no loaded assets and no listeners.
    TarnGameFramework(const TarnGameFramework& other);
    ~TarnGameFramework() override;

    static TarnGameFramework* Instance() { return instance_; }
    // Replaces a running framework with a new one made from the template at `path`;
    // nothing (logged) when the template has no TarnGameFramework.
    static TarnGameFramework* Create(std::string_view path);
    // Raised by Create with each framework it makes, before the caller sees it: for
    // whoever runs the process (settings from the command line, a listener of its
    // own) whichever screen creates the framework.
    static inline engine::Event<TarnGameFramework&> created;

    bool AllowRateUsPopup() const { return rateUsFlag > 14; }
    void SetAllowRateUsPopup(bool allow);
    // The same as SetAllowRateUsPopup on the live framework; the preference alone when there is none.
    static void WriteAllowRateUsPopup(bool allow);

    // True once SUCCESS has been reported (or would have been, with no listener).
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<TarnScriptableObject>>& LoadedData() const { return loadedData_; }
    // The logged reasons of the game data that start-up had to skip (none when all loaded).
    const std::vector<std::string>& DataFailures() const { return dataFailures_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Fields: timeUrl, gameDataToLoad (list of resource paths), storeHost,
    // applicationId, productName.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    std::string timeUrl = kDefaultTimeUrl;
    std::int32_t rateUsFlag = 0;
    float progress = 0.0f;
    std::vector<std::string> gameDataToLoad;
    engine::Event<LoadEvenetType> loadEvent;
    FrameworkSettings settings;

private:
    engine::Sequence StartUp();
    engine::Sequence LoadGameData();
    void InitGameData(const std::string& path, const std::shared_ptr<engine::Asset>& loaded);
    engine::Sequence TakeStartTimestamp();
    void AddServices();
    void UpdateLaunchCounter();

    // Keeps the data assets alive for as long as the framework lives.
    std::vector<std::shared_ptr<TarnScriptableObject>> loadedData_;
    std::vector<std::string> dataFailures_;
    bool loaded_ = false;
    static inline TarnGameFramework* instance_ = nullptr;
};

}  // namespace TarnGame
