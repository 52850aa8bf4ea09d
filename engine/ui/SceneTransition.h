#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// A scene change behind a cover. Made from a template and given the scene to load,
// it covers the screen, asks for the scene, holds until the scene is in, uncovers it
// and removes its own node. Begin moves that node to the nodes that survive scene
// changes, so the cover stays up across the change it performs. From Begin until the
// node goes, the player's input is blocked (InputModule::Block).
//
// The cover is one or more graphics on an overlay canvas drawn over everything (one
// full-screen image fades; a grid of tiles closes tile by tile). Each graphic's alpha
// goes from 0 to its authored alpha while covering and back while uncovering; with a
// stagger, their starts are spread over that share of the phase, in list order. With
// slides, the covers keep their alpha and move in instead, each from its authored
// place plus its offset (two doors meeting in the middle). The times are unscaled, so
// a paused game still changes scene.
//
// Effects of their own derive from it: Prepare hears each phase as it begins, Show
// draws the cover's progress, and Finish ends the effect early.
class SceneTransition : public ComponentT<SceneTransition> {
public:
    enum class Phase { Idle, Covering, Loading, Holding, Uncovering };

    SceneTransition() = default;
    SceneTransition(const SceneTransition& other);
    ~SceneTransition() override;

    // Starts the change to `sceneName`; a second call is ignored.
    void Begin(std::string sceneName);
    // Plays only the second half over the scene already shown: up at once, then
    // uncovering; no scene is loaded. Ignored once begun.
    void BeginIncoming();
    Phase CurrentPhase() const { return phase_; }
    const std::string& SceneName() const { return sceneName_; }
    // How far the cover is up, 0 to 1.
    float Coverage() const { return coverage_; }
    // The graphics that make the cover, in order.
    const std::vector<Ref<Graphic>>& Covers() const { return covers_; }
    // Whether a transition is between Begin and its end in the running engine.
    static bool AnyRunning() { return running_ > 0; }

    float coverDuration = 0.4f;
    float holdDuration = 0.1f;
    float uncoverDuration = 0.4f;
    // Share of a phase (0 to under 1) over which the covers' starts are spread.
    float stagger = 0.0f;

    void Update() override;
    void OnDestroy() override;
    // Fields: covers (paths of the graphics), coverDuration, holdDuration,
    // uncoverDuration, stagger, slides (one [x, y] offset in canvas pixels per cover).
    void Read(const nlohmann::json& fields, TemplateReader& reader) override;
    void RemapRefs(const RefRemap& remap) override;

protected:
    // Called as each phase begins (Covering first, at Begin).
    virtual void Prepare(Phase) {}
    // Shows the cover `coverage` of the way up (0 to 1); the default moves the covers.
    virtual void Show(float coverage);
    // Unblocks input and removes the effect's node now.
    void Finish();

private:
    void Enter(Phase phase);
    void Release();
    void Block();

    std::vector<Ref<Graphic>> covers_;
    std::vector<float> coverAlphas_;
    std::vector<glm::vec2> slides_;
    std::vector<glm::vec2> slideHomes_;
    Phase phase_ = Phase::Idle;
    std::string sceneName_;
    float elapsed_ = 0.0f;
    float coverage_ = 0.0f;
    bool blocking_ = false;
    static inline int running_ = 0;
};

}  // namespace engine
