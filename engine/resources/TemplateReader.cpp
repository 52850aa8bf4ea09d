/*
 * Converts JSON fields to typed values and reports a bad one as a ContentError naming the file,
 * node and component. SetPlace decides which place the following messages name. References cannot
 * be looked up while the tree is still being built, so NodeRef checks the path and queues a fixup.
 * ResolveAll runs that queue, and needs SetRoot or SetResolver to have been called before it.
 */
#include "engine/resources/TemplateReader.h"

#include <set>

#include "engine/platform/Log.h"
#include "engine/resources/ProjectSettings.h"

namespace engine {

TemplateReader::TemplateReader(std::string file, const ProjectSettings* settings)
    : file_(std::move(file)), settings_(settings) {}

// An empty node path is shown as "<root>", and a negative component index, the initial value,
// leaves the component out.
std::string TemplateReader::Where() const {
    std::string where = file_ + ": " + (nodePath_.empty() ? std::string("<root>") : nodePath_);
    if (componentIndex_ >= 0) where += ", component " + std::to_string(componentIndex_) + " (" + componentType_ + ")";
    return where;
}

void TemplateReader::Fail(const std::string& what) const { throw ContentError(Where() + ": " + what); }

void TemplateReader::SetPlace(std::string nodePath, int componentIndex, std::string componentType) {
    nodePath_ = std::move(nodePath);
    componentIndex_ = componentIndex;
    componentType_ = std::move(componentType);
}

namespace {
// Reads by position from an array and by name otherwise. Each missing part falls back on its own:
// [1, 2] read as a Vec3 keeps the fallback's z. A part that is not a number throws a json
// exception, which the callers turn into Fail.
float Element(const nlohmann::json& value, std::size_t index, const char* name, float fallback) {
    if (value.is_array()) return index < value.size() ? value[index].get<float>() : fallback;
    auto it = value.find(name);
    return it == value.end() ? fallback : it->get<float>();
}
}  // namespace

// The third component is read too and then dropped, so [1, 2, "a"] still fails although only two
// values are used.
glm::vec2 TemplateReader::Vec2(const nlohmann::json& fields, const char* key, glm::vec2 fallback) const {
    const glm::vec3 v = Vec3(fields, key, glm::vec3(fallback, 0.0f));
    return {v.x, v.y};
}

glm::vec3 TemplateReader::Vec3(const nlohmann::json& fields, const char* key, glm::vec3 fallback) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return fallback;
    // Checked before any conversion, because get<float> itself does not test the range.
    if (!NumbersFitIn<float>(*it)) Fail(std::string("field '") + key + "': a number is out of range");
    try {
        // A single number fills all three components: 2 gives (2, 2, 2).
        if (it->is_number()) return glm::vec3(it->get<float>());
        return {Element(*it, 0, "x", fallback.x), Element(*it, 1, "y", fallback.y), Element(*it, 2, "z", fallback.z)};
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("field '") + key + "': " + e.what());
    }
}

glm::vec4 TemplateReader::Color(const nlohmann::json& fields, const char* key, glm::vec4 fallback) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return fallback;
    if (!NumbersFitIn<float>(*it)) Fail(std::string("field '") + key + "': a number is out of range");
    try {
        if (it->is_string()) {
            // "#rrggbb" or "#rrggbbaa"
            const std::string text = it->get<std::string>();
            // The length check also keeps the fixed offsets below inside the text: offset 7 is
            // read only when there are nine characters.
            if (text.size() != 7 && text.size() != 9) Fail(std::string("field '") + key + "': colour must be #rrggbb or #rrggbbaa");
            if (text[0] != '#') Fail(std::string("field '") + key + "': colour must start with #");
            // Two hex digits become 0 to 1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and
            // 0, with alpha 1 because no fourth pair is present.
            auto byte = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
        }
        return {Element(*it, 0, "r", fallback.r), Element(*it, 1, "g", fallback.g), Element(*it, 2, "b", fallback.b),
                Element(*it, 3, "a", fallback.a)};
    } catch (const std::invalid_argument&) {
        Fail(std::string("field '") + key + "': not a hexadecimal colour");
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("field '") + key + "': " + e.what());
    }
}

int TemplateReader::Layer(const nlohmann::json& value) const {
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer < 0 || layer > 31) Fail("layer " + std::to_string(layer) + " is outside 0-31");
        return layer;
    }
    if (!value.is_string()) Fail("layer must be a number or a name");
    const std::string name = value.get<std::string>();
    // Without settings each name counts as unknown and ends up on layer 0.
    const int layer = settings_ ? settings_->LayerIndex(name) : -1;
    if (layer >= 0) return layer;
    // An unknown name is most likely a layer the settings lost: the node still works on Default.
    static std::set<std::string> warned;
    // The set is shared by all readers, so a name is warned about once per run, with the place
    // where it was first met.
    if (warned.insert(name).second) Log::Warning(Where() + ": unknown layer '" + name + "', using Default");
    return 0;
}

std::string TemplateReader::PathOf(const nlohmann::json& value, const char* key) const {
    if (!value.is_string()) Fail(std::string("field '") + key + "' must be a node path");
    return value.get<std::string>();
}

void TemplateReader::NodeRef(Ref<Node>& field, const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    std::string path = PathOf(*it, key);
    // The field is held by reference, so it must stay at the same address until ResolveAll, and so
    // must this reader. Where() is taken now because SetPlace may have moved on by the time the
    // fixup runs.
    Later([this, &field, path = std::move(path), where = Where(), key = std::string(key)] {
        Node* node = Resolve(path);
        // Thrown directly rather than through Fail, which would name the place current at resolve
        // time.
        if (!node) throw ContentError(where + ": field '" + key + "' names no node at '" + path + "'");
        field = node;
    });
}

void TemplateReader::SetRoot(Node* root) {
    resolver_ = [root](std::string_view path) -> Node* {
        // The root's own paths are answered here and do not reach Find.
        if (path.empty() || path == ".") return root;
        return root->Find(path);
    };
}

// With no resolver set, each queued reference fails as naming nothing.
Node* TemplateReader::Resolve(std::string_view path) const { return resolver_ ? resolver_(path) : nullptr; }

void TemplateReader::ResolveAll() {
    // A fixup must not call Later, since growing the vector would invalidate this loop. If one
    // throws, the queue is not cleared.
    for (auto& fix : fixups_) fix();
    fixups_.clear();
}

}  // namespace engine
