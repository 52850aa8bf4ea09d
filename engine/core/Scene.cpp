#include "engine/core/Scene.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { Clear(); }

Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {

Node* FirstTagged(Node* node, std::string_view tag) {
    if (node->CompareTag(tag)) return node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FirstTagged(node->GetChild(i), tag)) return found;
    return nullptr;
}

}  // namespace

Node* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots_)
        if (Node* found = FirstTagged(root.get(), tag)) return found;
    return nullptr;
}

void Scene::Clear() {
    // Hooks may make new roots (a manager creating a helper in OnDestroy); go until none is left.
    while (!roots_.empty()) {
        roots_.back()->DestroyNow();
    }
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(std::string name) { pending_ = std::move(name); }

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    const std::string name = std::move(pending_);
    pending_.clear();
    active_->Clear();
    active_ = std::make_unique<Scene>(name);
    std::string failure;
    if (!loader_) {
        failure = "no scene loader: cannot load scene " + name;
    } else {
        try {
            loader_(name, *active_);
        } catch (const std::exception& e) {
            failure = "scene " + name + " failed to load: " + e.what();
        }
    }
    if (failure.empty()) {
        sceneLoaded.Invoke(name);
        return;
    }
    // What the loader built before it failed goes, and the empty scene has no name:
    // nothing may take it for the scene that was asked for.
    active_->Clear();
    active_ = std::make_unique<Scene>("");
    Log::Error(failure);
    sceneFailed.Invoke(name, failure);
}

void SceneManager::Shutdown() {
    pending_.clear();
    active_->Clear();
    persistent_->Clear();
}

}  // namespace engine
