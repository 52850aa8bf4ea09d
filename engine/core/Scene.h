#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Node;

// A tree of nodes: the roots, in order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    Node* GetRoot(std::size_t index) const { return roots_[index].get(); }
    // The first root with this name, or a path below it ("Root/Child").
    Node* Find(std::string_view path) const;
    // The first node with this tag, roots in order, each tree depth first.
    Node* FindWithTag(std::string_view tag) const;
    // Destroys every root now, running the hooks.
    void Clear();

private:
    friend class Node;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

// The active scene, the scene of nodes that survive scene changes, and the
// switch between scenes, which happens at the end of the frame that asks for it.
class SceneManager {
public:
    using Loader = std::function<void(const std::string& name, Scene& scene)>;

    SceneManager();
    ~SceneManager();

    Scene& Active() { return *active_; }
    Scene& Persistent() { return *persistent_; }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    // Replaces the active scene at the end of this frame (the last request wins).
    void LoadScene(std::string name);
    bool HasPendingLoad() const { return !pending_.empty(); }
    const std::string& PendingLoad() const { return pending_; }

    // Raised after a scene has been loaded, with its name.
    Event<const std::string&> sceneLoaded;
    // Raised when a scene could not be loaded, with its name and the logged reason;
    // the active scene is then an empty one without a name.
    Event<const std::string&, const std::string&> sceneFailed;

    // Called by the engine at the end of the frame.
    void ProcessPending();
    // Destroys every node of both scenes (engine shutdown).
    void Shutdown();

private:
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    Loader loader_;
};

}  // namespace engine
