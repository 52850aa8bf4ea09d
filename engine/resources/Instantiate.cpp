/*
 * Builds new node trees, from template JSON or by copying a live tree, and attaches them under a
 * parent. For JSON, BuildTree creates the reader and BuildNode recurses through the children,
 * while a nested template gets a BuildTree of its own. For a live tree, CloneInto copies nodes and
 * components and notes each pair in a RefRemap. Both ways handle references in a second pass, once
 * every node exists, and the Instantiate overloads attach the root last, when the tree is
 * complete.
 */
#include "engine/resources/Instantiate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Rotation.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {
namespace {

void ReadTransform(Node& node, const nlohmann::json& entry, const TemplateReader& reader) {
    auto it = entry.find("transform");
    if (it == entry.end()) return;
    if (!it->is_object()) reader.Fail("'transform' must be an object");
    const nlohmann::json& t = *it;
    if (t.contains("position")) node.SetLocalPosition(reader.Vec3(t, "position"));
    if (auto r = t.find("rotation"); r != t.end()) {
        // A plain number turns about z alone: "rotation": 90 gives the angles (0, 0, 90).
        node.SetLocalEulerAngles(r->is_number() ? glm::vec3(0, 0, r->get<float>()) : reader.Vec3(t, "rotation"));
    }
    if (t.contains("scale")) node.SetLocalScale(reader.Vec3(t, "scale", glm::vec3(1)));
}

// Fields the entry leaves out are not touched, so an entry built from a template overrides just
// what it names.
void ReadIdentity(Node& node, const nlohmann::json& entry, const TemplateReader& reader) {
    if (entry.contains("name")) node.SetName(reader.Get<std::string>(entry, "name", node.Name()));
    if (entry.contains("tag")) node.SetTag(reader.Get<std::string>(entry, "tag", node.Tag()));
    if (auto it = entry.find("layer"); it != entry.end()) node.SetLayer(reader.Layer(*it));
    if (entry.contains("active")) node.SetActive(reader.Get<bool>(entry, "active", true));
    ReadTransform(node, entry, reader);
}

void ReadComponents(Node& node, const nlohmann::json& entry, TemplateReader& reader, const std::string& path) {
    auto it = entry.find("components");
    if (it == entry.end()) return;
    if (!it->is_array()) reader.Fail("'components' must be a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& fields = (*it)[i];
        // A missing or non-text "type" becomes an empty string, so that the index can be recorded
        // in the reader before Fail reports it.
        const std::string type = fields.is_object() && fields.contains("type") && fields["type"].is_string()
                                     ? fields["type"].get<std::string>()
                                     : std::string();
        reader.SetPlace(path, static_cast<int>(i), type);
        if (type.empty()) reader.Fail("a component needs a \"type\"");
        std::unique_ptr<Component> component = ComponentRegistry::Create(type);
        if (!component) reader.Fail("unknown component type '" + type + "'");
        component->SetEnabled(reader.Get<bool>(fields, "enabled", true));
        // The node takes ownership first, so the component already belongs to it when Read runs;
        // the raw pointer is needed because the move empties the unique_ptr.
        Component* raw = node.AddComponent(std::move(component));
        raw->Read(fields, reader);
    }
    // Index -1 drops the component from the place, so a later fault is not blamed on the last one
    // read.
    reader.SetPlace(path, -1, "");
}

void ReadChildren(Node& node, const nlohmann::json& entry, TemplateReader& reader, const std::string& path) {
    auto it = entry.find("children");
    if (it == entry.end()) return;
    if (!it->is_array()) reader.Fail("'children' must be a list");
    for (const nlohmann::json& child : *it) {
        const std::string name = EntryName(child);
        // The root's path is empty, so its child "Arm" is reported as "Arm" and a "Hand" below
        // that as "Arm/Hand".
        Node::Attach(BuildNode(child, reader, path.empty() ? name : path + "/" + name), &node);
    }
}

// The nested tree is built with its own reader and file name, so its references are resolved
// inside it before the outer entry's overrides apply. A missing resources module ends in the same
// failure as an unknown path.
std::unique_ptr<Node> BuildFromTemplate(const nlohmann::json& entry, TemplateReader& reader) {
    const std::string resourcePath = reader.Get<std::string>(entry, "template", "");
    Resources* resources = Engine::Current().GetModule<Resources>();
    std::shared_ptr<NodeTemplate> nested = resources ? resources->Load<NodeTemplate>(resourcePath) : nullptr;
    if (!nested) reader.Fail("no template at '" + resourcePath + "'");
    return BuildTree(nested->Root(), nested->File());
}

// Fills an already created copy, depth first; the name is not set here because CreateDetached
// received it. Objects being destroyed are skipped and so never enter the map.
void CloneInto(const Node& source, Node& copy, RefRemap& remap, std::vector<Component*>& copies) {
    remap.Map(&source, &copy);
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetActive(source.ActiveSelf());
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    for (const auto& component : source.Components()) {
        if (component->IsDestroying()) continue;
        std::unique_ptr<Component> clone = component->Clone();
        remap.Map(component.get(), clone.get());
        copies.push_back(copy.AddComponent(std::move(clone)));
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const Node& child = *source.GetChild(i);
        if (child.IsDestroying()) continue;
        std::unique_ptr<Node> childCopy = Node::CreateDetached(child.Name());
        // Taken before the move below, which hands the node over to its parent but leaves it at
        // the same address.
        Node& childRef = *childCopy;
        Node::Attach(std::move(childCopy), &copy);
        CloneInto(child, childRef, remap, copies);
    }
}

}  // namespace

std::string EntryName(const nlohmann::json& entry) {
    if (!entry.is_object()) return "Node";
    const auto it = entry.find("name");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string("Node");
}

std::unique_ptr<Node> BuildNode(const nlohmann::json& entry, TemplateReader& reader, const std::string& path) {
    if (!entry.is_object()) reader.Fail("a node must be an object");
    std::unique_ptr<Node> node =
        entry.contains("template") ? BuildFromTemplate(entry, reader) : Node::CreateDetached(EntryName(entry));
    reader.SetPlace(path, -1, "");
    // Runs after the template is built, so the entry's values win, while its components and
    // children are added to those the template brought.
    ReadIdentity(*node, entry, reader);
    ReadComponents(*node, entry, reader, path);
    ReadChildren(*node, entry, reader, path);
    return node;
}

std::unique_ptr<Node> BuildTree(const nlohmann::json& root, const std::string& file) {
    TemplateReader reader(file, Resources::CurrentSettings());
    std::unique_ptr<Node> node = BuildNode(root, reader, "");
    // The reader needs the finished root before ResolveAll, since references are looked up within
    // this tree.
    reader.SetRoot(node.get());
    reader.ResolveAll();
    return node;
}

std::unique_ptr<Node> CloneTree(const Node& original) {
    RefRemap remap;
    std::vector<Component*> copies;
    std::unique_ptr<Node> copy = Node::CreateDetached(original.Name());
    CloneInto(original, *copy, remap, copies);
    // A component may refer to a node cloned after it, so remapping waits until the map covers the
    // whole tree.
    for (Component* component : copies) component->RemapRefs(remap);
    return copy;
}

Node* Instantiate(const NodeTemplate& nodeTemplate, Node* parent) {
    return Node::Attach(BuildTree(nodeTemplate.Root(), nodeTemplate.File()), parent);
}

Node* Instantiate(std::string_view resourcePath, Node* parent) {
    std::shared_ptr<NodeTemplate> nodeTemplate = Resources::Get().Load<NodeTemplate>(resourcePath);
    return nodeTemplate ? Instantiate(*nodeTemplate, parent) : nullptr;
}

Node* Instantiate(const Node& original, Node* parent, bool worldPositionStays) {
    std::unique_ptr<Node> copy = CloneTree(original);
    // The clone carries the original's local values, which would be measured from a different
    // parent here, so world values replace them.
    if (!parent) {
        copy->SetLocalPosition(original.Position());
        copy->SetLocalRotation(original.Rotation());
        copy->SetLocalScale(original.LossyScale());
    } else if (worldPositionStays) {
        // Expresses the world placement in the parent's space: an original with world scale 3
        // under a parent of scale 2 gets local scale 1.5. Without the flag, the cloned local
        // values stand.
        copy->SetLocalPosition(parent->InverseTransformPoint(original.Position()));
        copy->SetLocalRotation(glm::inverse(parent->Rotation()) * original.Rotation());
        copy->SetLocalScale(original.LossyScale() / parent->LossyScale());
    }
    return Node::Attach(std::move(copy), parent);
}

}  // namespace engine
