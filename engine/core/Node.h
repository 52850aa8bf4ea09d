#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: identity, activity, place in the hierarchy, transform
// and the components it carries. Nodes are owned by their parent or their scene;
// a detached node (made by a template builder or a clone) is owned by whoever holds
// it and fires no hooks until it is attached.
class Node final : public Object {
public:
    // Makes a node under `parent`, or at the root of the active scene.
    static Node* Create(std::string name = "Node", Node* parent = nullptr);
    // Makes a node that belongs to no scene yet.
    static std::unique_ptr<Node> CreateDetached(std::string name = "Node");
    // Puts a detached tree under `parent` (or at the root of `scene`, the active
    // scene by default) and runs the hooks of everything that becomes active.
    static Node* Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene = nullptr);
    // Destruction takes effect at the end of the frame.
    static void Destroy(Node* node);

    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        ++transformEpoch_;
        if (watchers_) QueueMove();
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    // Keeps the node (a root) when the active scene is replaced.
    void DontDestroyOnLoad();

    Scene* GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    Node* Root();
    bool IsChildOf(const Node* ancestor) const;
    std::size_t ChildCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const { return children_[index].get(); }
    // Finds a descendant by a "/"-separated path of names; empty segments are skipped.
    Node* Find(std::string_view path) const;
    // The "/"-separated path of names from the root down to this node.
    std::string Path() const;
    // Moves the node under `parent` (the scene root when null), keeping its world
    // placement when `worldPositionStays`, else its local values.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Transform. Rotations are Euler angles in degrees (z is the 2D rotation).
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LossyScale() const;
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    // Bumped whenever this node's world matrix may have changed.
    unsigned TransformVersion() const { return transformVersion_; }
    // Bumped whenever any node's world matrix or layer may have changed, so that a
    // service mirroring transforms (physics) can skip its sync when nothing moved.
    static std::uint64_t TransformEpoch() { return transformEpoch_; }
    // Bumped whenever a node joins, leaves or moves in a tree, or a component is
    // added, destroyed or removed, so a lookup up the tree (a canvas's parent
    // canvas) can be kept until the tree changes.
    static std::uint64_t HierarchyEpoch() { return hierarchyEpoch_; }
    // A mirror of transforms (physics) watches the nodes it mirrors: each change of
    // a watched node's world matrix or layer puts it once on the list of moved
    // nodes, until the mirror takes the list. Watches are counted.
    void Watch();
    void Unwatch();
    // Moves the watched nodes that moved since the last call into `out` (cleared
    // first), in the order they first moved.
    static void TakeMovedWatched(std::vector<Node*>& out);
    // Told of each change to the tree as it happens: `at` is the node whose children
    // or components changed (null for a scene's roots), `moved` the node that joined,
    // left or moved (null when a component came or went), `component` the one added or
    // going. The UI keeps its layouts and its lookups up the tree until one reaches them.
    using TreeObserver = void (*)(Node* at, Node* moved, const Component* component);
    static void ObserveTree(TreeObserver observer) { treeObserver_ = observer; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    explicit Node(std::string name);

    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkTransformDirty();
    void QueueMove();
    std::unique_ptr<Node> DetachFromOwner();
    void AdoptChild(std::unique_ptr<Node> child, bool worldPositionStays);
    void DestroyNow();
    void RemoveComponentNow(Component* component);
    static void TreeChanged(Node* at, Node* moved, const Component* component) {
        if (treeObserver_) treeObserver_(at, moved, component);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    unsigned transformVersion_ = 0;
    std::uint16_t watchers_ = 0;
    bool queuedMove_ = false;
    std::size_t queuedAt_ = 0;
    static inline std::uint64_t transformEpoch_ = 0;
    static inline std::uint64_t hierarchyEpoch_ = 1;
    static inline std::vector<Node*> movedWatched_;
    static inline TreeObserver treeObserver_ = nullptr;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace engine {

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!includeInactive && !node->activeInHierarchy_) continue;
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
