#pragma once
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class ProjectSettings;

// What a component sees while its template is read: typed field access that
// names the file and place on a fault, and references to other nodes of the
// template, resolved once the whole tree is built.
class TemplateReader {
public:
    TemplateReader(std::string file, const ProjectSettings* settings);

    const std::string& File() const { return file_; }
    // "file: Root/Child, component 2 (Type)".
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& what) const;

    template <class T>
    T Get(const nlohmann::json& fields, const char* key, T fallback) const {
        auto it = fields.find(key);
        if (it == fields.end() || it->is_null()) return fallback;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            if (it->is_number() && !FitsIn<T>(*it))
                Fail(std::string("field '") + key + "': the number " + it->dump() + " is out of range");
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception& e) {
            Fail(std::string("field '") + key + "': " + e.what());
        }
    }
    // A list field of objects, each read into its element by `readEntry(entry, element)`;
    // absent or null leaves `out` as it is. The list is sized before any entry is
    // read, so node references taken into its elements stay where they were put.
    template <class T, class ReadEntry>
    void List(const nlohmann::json& fields, const char* key, std::vector<T>& out, ReadEntry readEntry) {
        auto it = fields.find(key);
        if (it == fields.end() || it->is_null()) return;
        if (!it->is_array()) Fail(std::string("field '") + key + "' must be a list");
        out.assign(it->size(), T{});
        for (std::size_t i = 0; i < it->size(); ++i) readEntry((*it)[i], out[i]);
    }
    glm::vec2 Vec2(const nlohmann::json& fields, const char* key, glm::vec2 fallback = glm::vec2(0)) const;
    glm::vec3 Vec3(const nlohmann::json& fields, const char* key, glm::vec3 fallback = glm::vec3(0)) const;
    glm::vec4 Color(const nlohmann::json& fields, const char* key, glm::vec4 fallback = glm::vec4(1)) const;
    // A layer by number or by name from the project settings.
    int Layer(const nlohmann::json& value) const;
    const ProjectSettings* Settings() const { return settings_; }

    // A reference to a node by its path from the template's root ("" or "." is the root).
    void NodeRef(Ref<Node>& field, const nlohmann::json& fields, const char* key);
    // A reference to a component of type T on the node at that path.
    template <class T>
    void ComponentRef(Ref<T>& field, const nlohmann::json& fields, const char* key) {
        auto it = fields.find(key);
        if (it == fields.end() || it->is_null()) return;
        std::string path = PathOf(*it, key);
        Later([this, &field, path = std::move(path), where = Where(), key = std::string(key)] {
            Node* node = Resolve(path);
            T* component = node ? node->GetComponent<T>() : nullptr;
            if (!component) throw ContentError(where + ": field '" + key + "' names no such component at '" + path + "'");
            field = component;
        });
    }
    template <class T>
    void ComponentRefs(std::vector<Ref<T>>& field, const nlohmann::json& fields, const char* key) {
        auto it = fields.find(key);
        if (it == fields.end() || it->is_null()) return;
        if (!it->is_array()) Fail(std::string("field '") + key + "' must be a list of paths");
        field.resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string path = PathOf((*it)[i], key);
            Later([this, &field, i, path = std::move(path), where = Where(), key = std::string(key)] {
                Node* node = Resolve(path);
                T* component = node ? node->GetComponent<T>() : nullptr;
                if (!component) throw ContentError(where + ": field '" + key + "' names no such component at '" + path + "'");
                field[i] = component;
            });
        }
    }
    void Later(std::function<void()> fix) { fixups_.push_back(std::move(fix)); }

    // Builder side.
    void SetRoot(Node* root);
    void SetResolver(std::function<Node*(std::string_view)> resolver) { resolver_ = std::move(resolver); }
    void SetPlace(std::string nodePath, int componentIndex, std::string componentType);
    Node* Resolve(std::string_view path) const;
    void ResolveAll();

private:
    std::string PathOf(const nlohmann::json& value, const char* key) const;

    std::string file_;
    const ProjectSettings* settings_;
    std::function<Node*(std::string_view)> resolver_;
    std::string nodePath_;
    int componentIndex_ = -1;
    std::string componentType_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace engine
