#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;
class NodeTemplate;
class TemplateReader;

// Builds a detached tree from template JSON; the tree's references are resolved
// against itself. Throws ContentError naming the file and place of a fault.
std::unique_ptr<Node> BuildTree(const nlohmann::json& root, const std::string& file);
// A node entry's name for the paths of messages: "Node" when it has none that is a
// text (building the entry then refuses such a name, naming the place).
std::string EntryName(const nlohmann::json& entry);
// Builds one node entry with an outside reader (a scene's), leaving references to it.
std::unique_ptr<Node> BuildNode(const nlohmann::json& entry, TemplateReader& reader, const std::string& path);
// A deep copy of a live tree: components cloned, references into the tree pointing into the copy.
std::unique_ptr<Node> CloneTree(const Node& original);

// Instantiation attaches the new tree under `parent` (the active scene's root when
// null) and runs the hooks of everything that becomes active.
Node* Instantiate(const NodeTemplate& nodeTemplate, Node* parent = nullptr);
// Nothing, with a warning, when no template exists at that resource path.
Node* Instantiate(std::string_view resourcePath, Node* parent = nullptr);
// The copy keeps the original's local values under `parent`, or its world placement
// when `worldPositionStays` or when there is no parent.
Node* Instantiate(const Node& original, Node* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
