#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/replay/Replay.h"
#include "engine/core/Module.h"

namespace engine {
class Engine;
}
namespace TarnGame {
class FightSceneManager;
}

namespace app {

// Keeps a replay of every battle in the data folder's "replays/": the battle's
// set-up and first frame when it begins, then each frame's time step and input. The
// file is written whole when the battle is decided and again when it is left (the
// result screen's clicks belong to it); the newest kKept files stay.
class ReplayRecorder : public engine::Module {
public:
    static constexpr std::size_t kKept = 20;
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kExtension = ".replay";

    struct Run {
        std::string gameVersion;
        std::filesystem::path assetsDir;
        bool autoplay = false;
        int fps = 45;
        std::uint32_t seed = 1;
    };

    ReplayRecorder(engine::Engine& engine, std::filesystem::path dataDir, Run run);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void PreUpdate() override;
    void Shutdown() override;

    // The file of the battle recorded last (empty before the first).
    const std::filesystem::path& LastFile() const { return file_; }

private:
    void Begin(TarnGame::FightSceneManager& manager);
    void Decided(bool won);
    void Left();
    void Write();
    void KeepNewest() const;
    std::filesystem::path NewFileName() const;

    engine::Engine& engine_;
    std::filesystem::path folder_;
    Run run_;
    bool open_ = false;
    int startFrame_ = 0;
    int lastInputFrame_ = 0;
    Replay replay_;
    std::filesystem::path file_;
    bool warned_ = false;
};

}  // namespace app
