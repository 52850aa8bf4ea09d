#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

// A fault that ruins the run the command line asked for: a stage or a scene that
// does not exist, game data that start-up had to reject. Each cause is logged where
// it is found; this keeps the first. A headless run stops at the end of that frame
// and exits non-zero; a window shows the cause on the error screen rather than an
// empty or half-built scene.
class RunFailure {
public:
    static constexpr const char* kErrorScene = "ErrorScene";

    RunFailure(engine::Engine& engine, bool showOnScreen);
    RunFailure(const RunFailure&) = delete;

    void Fail(const std::string& cause);
    bool Failed() const { return !cause_.empty(); }
    const std::string& Cause() const { return cause_; }

private:
    void ShowCause();

    engine::Engine& engine_;
    bool showOnScreen_;
    std::string cause_;
};

}  // namespace app
