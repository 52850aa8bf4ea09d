#pragma once
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"

namespace TarnGame {

// The component T on the node at `path` under a view's root. A view cannot run
// without its parts, so a template that lacks one is a content error naming the
// template and the path.
template <class T>
T* TemplatePart(std::string_view templateName, engine::Node* root, std::string_view path) {
    engine::Node* node = root->Find(path);
    T* part = node ? node->GetComponent<T>() : nullptr;
    if (!part) throw engine::ContentError(std::string(templateName) + " template: no " + std::string(path));
    return part;
}

}  // namespace TarnGame
