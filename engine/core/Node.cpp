/*
 * Keeps the scene tree consistent while nodes are attached, moved, switched on or off and
 * destroyed. Structural changes go through Attach, AdoptChild and DetachFromOwner, which pass
 * ownership as a unique_ptr, bump the hierarchy epoch and notify the tree observer; RefreshActive
 * then turns the result into component hooks. World matrices are cached and computed on demand,
 * with MarkTransformDirty invalidating a subtree and queueing watched nodes in a list shared by
 * all nodes. Destroy only marks and queues a node, while DestroyNow does the teardown.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Hooks.h"
#include "engine/core/Rotation.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first so that no component outlives the node above it.
    children_.clear();
    components_.clear();
    // The slot is nulled, not erased, because other queued nodes hold indexes into the same list.
    // Coming after both clears, it also covers a move queued by a component's destructor.
    if (queuedMove_) movedWatched_[queuedAt_] = nullptr;
}

Node* Node::Create(std::string name, Node* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) { return std::unique_ptr<Node>(new Node(std::move(name))); }

// `scene` counts only when `parent` is null. The node is linked into its owner before
// RefreshActive, so hooks already see their final place in the tree. Under a parent that is itself
// detached nothing becomes active, and hooks wait until that tree is attached.
Node* Node::Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
    Node* raw = node.get();
    ++hierarchyEpoch_;
    if (parent) {
        parent->AdoptChild(std::move(node), false);
    } else {
        Scene& target = scene ? *scene : Engine::Current().Scenes().Active();
        raw->SetSceneRecursive(&target);
        target.roots_.push_back(std::move(node));
        TreeChanged(nullptr, raw, nullptr);
        raw->MarkTransformDirty();
        raw->RefreshActive(true);
    }
    return raw;
}

void Node::Destroy(Node* node) {
    // The flag makes repeated calls harmless: a node enters the destroy queue once through here.
    if (!node || node->destroying_) return;
    node->destroying_ = true;
    Engine::Current().QueueDestroy(node);
}

// Works on the root even when called on a descendant, so the whole tree moves. Activity and
// transforms stay as they are, since the node is a root before and after; no hooks run.
void Node::DontDestroyOnLoad() {
    Node* root = Root();
    Scene& persistent = Engine::Current().Scenes().Persistent();
    if (root->scene_ == &persistent || !root->scene_) return;
    std::unique_ptr<Node> self = root->DetachFromOwner();
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(self));
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A parentless node counts as having an active parent only when it is in a scene, so a
    // detached node just records the flag.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

// Applies a change of activity to this node's components first, then to its children. A child
// whose own flag is off stays inactive either way, so the walk stops there and its subtree is not
// visited.
void Node::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-check.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            hooks::Activate(c);
        } else {
            hooks::Deactivate(c, true);
        }
        // The nested call has already walked the components and children with the newer state;
        // going on would apply the stale one.
        if (activeInHierarchy_ != now) return;  // a hook flipped us back
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

Node* Node::Root() {
    Node* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

// Follows the first child with a matching name and never backtracks: if two children are called A
// and only the second holds B, "A/B" gives null. An empty path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* node = parent_; node; node = node->parent_) path = node->name_ + "/" + path;
    return path;
}

// Needs a parent or a scene, as the search result is used unchecked. The observer is told while
// the node is still linked. `scene_` and the cached world matrix are left as they were, for the
// caller to update.
std::unique_ptr<Node> Node::DetachFromOwner() {
    ++hierarchyEpoch_;
    TreeChanged(parent_, this, nullptr);
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::AdoptChild(std::unique_ptr<Node> child, bool worldPositionStays) {
    Node* raw = child.get();
    ++hierarchyEpoch_;
    // Taken before `parent_` changes. For a node coming from SetParent this returns the matrix
    // cached under the old parent, which is no longer linked.
    const glm::mat4 world = raw->LocalToWorld();
    raw->parent_ = this;
    raw->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    TreeChanged(this, raw, nullptr);
    if (worldPositionStays) {
        // Solves parent world * local = world. With the parent at the origin scaled by 2 and a
        // child at world x = 6 with scale 1, the local x is 3 and the local scale 0.5.
        const glm::mat4 local = WorldToLocal() * world;
        raw->localPosition_ = glm::vec3(local[3]);
        const glm::vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        glm::vec3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
        // A quaternion cannot hold a mirror, so the flip is put on x. A local scale of (1, -1, 1)
        // comes out as (-1, 1, 1) with a half turn about z.
        if (glm::determinant(glm::mat3(local)) < 0.0f) scale.x = -scale.x;
        // An axis of zero scale is divided by 1, which avoids NaN from 0 / 0.
        glm::mat3 rotation(sx / (scale.x == 0 ? 1 : scale.x), sy / (scale.y == 0 ? 1 : scale.y),
                           sz / (scale.z == 0 ? 1 : scale.z));
        raw->localRotation_ = glm::quat_cast(rotation);
        raw->localScale_ = scale;
    }
    raw->MarkTransformDirty();
    raw->RefreshActive(activeInHierarchy_);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    // IsChildOf counts the node itself, so parenting a node to itself is refused too.
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (!parent_ && !scene_) return;  // a detached tree is placed with Attach
    Scene* scene = scene_;
    // Must run before the detach: it fills the cache that AdoptChild reads, and DetachFromOwner
    // clears `parent_`.
    const glm::mat4 world = LocalToWorld();
    std::unique_ptr<Node> self = DetachFromOwner();
    if (parent) {
        parent->AdoptChild(std::move(self), worldPositionStays);
        return;
    }
    scene->roots_.push_back(std::move(self));
    TreeChanged(nullptr, this, nullptr);
    // A root's local values are its world values, so no parent inverse is needed.
    if (worldPositionStays) {
        localPosition_ = glm::vec3(world[3]);
        localRotation_ = glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(world[0])), glm::normalize(glm::vec3(world[1])),
                                                  glm::normalize(glm::vec3(world[2]))));
        localScale_ = {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))};
    }
    MarkTransformDirty();
    RefreshActive(true);
}

int Node::SiblingIndex() const {
    // A detached node falls back to its own children, where it cannot be found, and so reports 0.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // `to` is the final position, after removal. In [A, B, C, D], moving B with a huge index
    // clamps to 3: erasing leaves [A, C, D] and inserting at 3 gives [A, C, D, B].
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    TreeChanged(parent_, nullptr, nullptr);
}

// Transform -----------------------------------------------------------------

void Node::QueueMove() {
    if (queuedMove_) return;
    queuedMove_ = true;
    queuedAt_ = movedWatched_.size();
    movedWatched_.push_back(this);
}

void Node::Watch() {
    ++watchers_;
    // Whatever it moved before the watch began is the watcher's to place.
    QueueMove();
}

// Stopping at zero keeps the unsigned count from wrapping. A node still queued stays in the list
// and is filtered out when it is taken.
void Node::Unwatch() {
    if (watchers_ > 0) --watchers_;
}

void Node::TakeMovedWatched(std::vector<Node*>& out) {
    out.clear();
    for (Node* node : movedWatched_) {
        if (!node) continue;
        // Reset even for nodes no longer watched, since clearing the list makes their stored index
        // meaningless and they must be able to queue again.
        node->queuedMove_ = false;
        if (node->watchers_) out.push_back(node);
    }
    movedWatched_.clear();
}

void Node::MarkTransformDirty() {
    ++transformEpoch_;
    ++transformVersion_;
    // Comes before the early return, so that a node that is already dirty still reports its move.
    if (watchers_) QueueMove();
    // A dirty node's descendants are dirty too, so the walk can stop early.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& child : children_) child->MarkTransformDirty();
}

// Composes translation * rotation * scale under the parent's matrix. Asking the parent first
// cleans every ancestor before this node, which keeps the rule that a dirty node has only dirty
// descendants. The reference points at the cache, so copy it before changing the node.
const glm::mat4& Node::LocalToWorld() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void Node::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkTransformDirty();
}

glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetPosition(const glm::vec3& position) {
    // With an unrotated, unscaled parent at x = 5, a world x of 7 is stored as local 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkTransformDirty();
}

glm::quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(const glm::quat& rotation) {
    // Removes the parent's turn: under a parent turned 30 degrees about z, a world angle of 90 is
    // stored as 60.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Node::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
glm::vec3 Node::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Node::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkTransformDirty();
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate for a turned
// child under an unevenly scaled parent.
glm::vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 Node::TransformPoint(const glm::vec3& point) const { return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f)); }

glm::vec3 Node::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

// Applies rotation alone, so scale and translation do not affect the result and the length is
// kept.
glm::vec3 Node::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

// Components and destruction ------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    ++hierarchyEpoch_;
    components_.push_back(std::move(component));
    TreeChanged(this, nullptr, raw);
    // Under an inactive node the component waits for RefreshActive to wake it.
    if (activeInHierarchy_) hooks::Activate(raw);
    return raw;
}

void Node::RemoveComponentNow(Component* component) {
    ++hierarchyEpoch_;
    TreeChanged(this, nullptr, component);
    hooks::Retire(component);
    // Searched after Retire, because hooks may have changed the list meanwhile.
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

void Node::DestroyNow() {
    ++hierarchyEpoch_;
    destroying_ = true;
    // Deactivates the whole active subtree first, so its components are disabled before the walk
    // below retires any of them.
    RefreshActive(false);
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        node->destroying_ = true;
        // Retires components from the top down while the whole tree still exists, so OnDestroy can
        // reach parents and children. The stack takes the last child first.
        for (std::size_t i = 0; i < node->components_.size(); ++i) hooks::Retire(node->components_[i].get());
        for (auto& child : node->children_) stack.push_back(child.get());
    }
    if (parent_ || scene_) DetachFromOwner();  // the returned owner deletes the tree
}

}  // namespace engine
