// Battles after battles, as --autoplay plays them: no pooled effect stays on the
// field longer than its play, whoever it was put on and however that one went,
// and no particle hangs in the air after its emission stopped.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/platform/Http.h"
#include "game/services/ParticlePoolObject.h"

namespace {

// Every particle system with particles left after its emission stopped.
std::vector<engine::ParticleSystem*> FadingSystems(engine::Engine& engine) {
    std::vector<engine::ParticleSystem*> fading;
    for (engine::Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Persistent()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            std::vector<engine::ParticleSystem*> found;
            scene->GetRoot(i)->GetComponentsInChildren(found, true);
            for (engine::ParticleSystem* system : found)
                if (system->ParticleCount() > 0 && !system->IsEmitting()) fading.push_back(system);
        }
    return fading;
}

std::vector<TarnGame::ParticlePoolObject*> EffectsInUse(engine::Engine& engine) {
    std::vector<TarnGame::ParticlePoolObject*> inUse;
    for (engine::Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Persistent()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            std::vector<TarnGame::ParticlePoolObject*> found;
            scene->GetRoot(i)->GetComponentsInChildren(found, true);
            for (TarnGame::ParticlePoolObject* effect : found)
                if (!effect->isPooled) inUse.push_back(effect);
        }
    return inUse;
}

TEST(EffectLifetime, NoPooledEffectOutlivesItsPlayAcrossBattles) {
    constexpr int kFps = 45;
    const auto dir = std::filesystem::temp_directory_path() / ("bowstand-effects-" + std::to_string(::getpid()));
    app::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = "FightScene";
    options.mode = "endless";
    options.dataDir = (dir / "data").string();
    options.timeUrl = "http://127.0.0.1:1/times.php";
    options.logLevel = "off";
    {
        app::GameApp game(options, nullptr);
        engine::Engine& engine = game.Engine();
        engine.Scenes().ProcessPending();
        // How long each effect in use has been so, in frames.
        std::map<const TarnGame::ParticlePoolObject*, int> held;
        std::map<const engine::ParticleSystem*, int> fading;
        std::size_t played = 0;
        for (int frame = 0; frame < 150 * kFps; ++frame) {
            engine::Http::WaitForOutstanding();
            engine.Step(1.0 / kFps);
            std::map<const TarnGame::ParticlePoolObject*, int> now;
            for (TarnGame::ParticlePoolObject* effect : EffectsInUse(engine)) {
                const int frames = held.count(effect) ? held[effect] + 1 : 1;
                now[effect] = frames;
                played += frames == 1;
                // Its longest system's duration, the tail, and a second of slack.
                const int limit = static_cast<int>((effect->duration + TarnGame::ParticlePoolObject::kTailSeconds + 1.0f) * kFps);
                if (frames == limit + 1)
                    ADD_FAILURE() << effect->GetNode()->Path() << " still in use after " << frames << " frames"
                                  << (effect->GetNode()->ActiveInHierarchy() ? "" : ", inactive");
            }
            held = std::move(now);
            // No particle lives 2 s (the longest lifetime is 1.4 s): one that does hangs.
            std::map<const engine::ParticleSystem*, int> stillFading;
            for (engine::ParticleSystem* system : FadingSystems(engine)) {
                const int frames = fading.count(system) ? fading[system] + 1 : 1;
                stillFading[system] = frames;
                if (frames == 2 * kFps)
                    ADD_FAILURE() << system->GetNode()->Path() << " keeps " << system->ParticleCount()
                                  << " particles 2 s after its emission stopped";
            }
            fading = std::move(stillFading);
        }
        EXPECT_GT(played, 20u) << "the battles played effects";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
