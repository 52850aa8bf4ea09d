/*
 * Runs a scene change as a small state machine: Begin blocks input and starts Covering, and Update
 * then steps through Loading, Holding and Uncovering until Finish destroys the root node.
 * BeginIncoming joins at Uncovering. Enter resets the clock for each phase, and Show turns one
 * coverage value into an alpha or a position per cover. Block and Release must stay paired, since
 * they share a static running count and the input module's block.
 */
#include "engine/ui/SceneTransition.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Copies the settings but not the phase, clock or blocking_: a copy starts idle, and its
// destructor does not release a block it never took.
SceneTransition::SceneTransition(const SceneTransition& other)
    : ComponentT<SceneTransition>(other),
      coverDuration(other.coverDuration),
      holdDuration(other.holdDuration),
      uncoverDuration(other.uncoverDuration),
      stagger(other.stagger),
      covers_(other.covers_),
      coverAlphas_(other.coverAlphas_),
      slides_(other.slides_),
      slideHomes_(other.slideHomes_) {}

SceneTransition::~SceneTransition() { Release(); }

void SceneTransition::Begin(std::string sceneName) {
    if (phase_ != Phase::Idle) return;
    sceneName_ = std::move(sceneName);
    Block();
    Enter(Phase::Covering);
    Show(0.0f);
}

void SceneTransition::BeginIncoming() {
    if (phase_ != Phase::Idle) return;
    Block();
    Enter(Phase::Uncovering);
    Show(1.0f);
}

// Keeps the effect over scene changes and the player's input away while it runs.
void SceneTransition::Block() {
    // The root is what must survive the scene change, as this node may sit deeper in its tree.
    if (Node* root = GetNode()->Root(); root->Parent() == nullptr) root->DontDestroyOnLoad();
    ++running_;
    blocking_ = true;
    if (InputModule* input = Engine::Current().GetModule<InputModule>()) input->Block();
}

void SceneTransition::Enter(Phase phase) {
    phase_ = phase;
    elapsed_ = 0.0f;
    // Runs after the clock is reset and before the phase's first Show, so an override can set up
    // what Show draws.
    Prepare(phase);
}

void SceneTransition::Show(float coverage) {
    coverage_ = std::clamp(coverage, 0.0f, 1.0f);
    const std::size_t count = covers_.size();
    // With 3 covers and a stagger of 0.5 the step is 0.25 and each cover takes half the phase: at
    // coverage 0.5 their own shares are 1, 0.5 and 0. Coverage falls while uncovering, so the last
    // cover in the list leaves first.
    const float step = count > 1 ? stagger / static_cast<float>(count - 1) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Graphic* graphic = covers_[i].Get();
        if (!graphic) continue;
        const float own = std::clamp((coverage_ - step * static_cast<float>(i)) / (1.0f - stagger), 0.0f, 1.0f);
        if (i < slides_.size()) {
            // At share 0 the cover stands a full offset from home, at 1 it is home.
            if (RectTransform* rect = graphic->GetRectTransform())
                rect->SetAnchoredPosition(slideHomes_[i] + slides_[i] * (1.0f - own));
            continue;
        }
        glm::vec4 color = graphic->Color();
        color.a = coverAlphas_[i] * own;
        graphic->SetColor(color);
    }
}

void SceneTransition::Finish() {
    // Input comes back at once rather than when the node is destroyed; the later Release calls
    // then do nothing.
    Release();
    if (GetNode()) Node::Destroy(GetNode()->Root());
}

// A phase of zero length is over at once; otherwise the share of it that has passed.
static float ShareOf(float elapsed, float duration) { return duration <= 0.0f ? 1.0f : elapsed / duration; }

void SceneTransition::Update() {
    if (phase_ == Phase::Idle) return;
    Engine& engine = Engine::Current();
    elapsed_ += engine.Timing().UnscaledDeltaTime();
    switch (phase_) {
        case Phase::Covering: {
            const float share = ShareOf(elapsed_, coverDuration);
            Show(share);
            if (share < 1.0f) return;
            // Asked for only after Show has drawn full coverage, so the switch stays hidden.
            engine.Scenes().LoadScene(sceneName_);
            Enter(Phase::Loading);
            return;
        }
        case Phase::Loading:
            // The switch happens at the end of the frame that asked for it.
            if (!engine.Scenes().HasPendingLoad()) Enter(Phase::Holding);
            return;
        case Phase::Holding:
            // Enter zeroed the clock once the load was done, so loading time does not eat into the
            // hold.
            if (ShareOf(elapsed_, holdDuration) >= 1.0f) Enter(Phase::Uncovering);
            return;
        case Phase::Uncovering: {
            const float share = ShareOf(elapsed_, uncoverDuration);
            Show(1.0f - share);
            if (share < 1.0f) return;
            Finish();
            return;
        }
        case Phase::Idle: return;
    }
}

void SceneTransition::OnDestroy() { Release(); }

// Reached from Finish, OnDestroy and the destructor, so blocking_ lets only the first call
// through. The engine may already be gone by then, hence TryCurrent.
void SceneTransition::Release() {
    if (!blocking_) return;
    blocking_ = false;
    --running_;
    if (Engine* engine = Engine::TryCurrent())
        if (InputModule* input = engine->GetModule<InputModule>()) input->Unblock();
}

void SceneTransition::Read(const nlohmann::json& fields, TemplateReader& reader) {
    reader.ComponentRefs(covers_, fields, "covers");
    coverDuration = reader.Get<float>(fields, "coverDuration", coverDuration);
    holdDuration = reader.Get<float>(fields, "holdDuration", holdDuration);
    uncoverDuration = reader.Get<float>(fields, "uncoverDuration", uncoverDuration);
    stagger = reader.Get<float>(fields, "stagger", stagger);
    // Written as a negated test so that NaN fails too.
    if (!(coverDuration >= 0.0f && holdDuration >= 0.0f && uncoverDuration >= 0.0f))
        reader.Fail("a transition's times must not be negative");
    // A stagger of 1 would make Show divide by zero.
    if (!(stagger >= 0.0f && stagger < 1.0f)) reader.Fail("field 'stagger' must be at least 0 and under 1");
    slides_.clear();
    for (const std::vector<float>& offset : reader.Get<std::vector<std::vector<float>>>(fields, "slides", {})) {
        if (offset.size() != 2) reader.Fail("each of 'slides' must be an [x, y] offset");
        slides_.emplace_back(offset.size() == 2 ? glm::vec2(offset[0], offset[1]) : glm::vec2(0.0f));
    }
    if (!slides_.empty() && slides_.size() != covers_.size()) reader.Fail("'slides' needs one offset per cover");
    // The authored alphas and places are where the covers rise to.
    reader.Later([this] {
        coverAlphas_.clear();
        slideHomes_.clear();
        // Each cover gets an entry, even an unresolved one, because Show looks both lists up by
        // the cover's index.
        for (const Ref<Graphic>& cover : covers_) {
            coverAlphas_.push_back(cover.Get() ? cover.Get()->Color().a : 1.0f);
            const RectTransform* rect = cover.Get() ? cover.Get()->GetRectTransform() : nullptr;
            slideHomes_.push_back(rect ? rect->AnchoredPosition() : glm::vec2(0.0f));
        }
    });
}

void SceneTransition::RemapRefs(const RefRemap& remap) { remap(covers_); }

}  // namespace engine
