/*
 * Reads typed fields from one JSON object and turns a wrong type or an out-of-range number into an
 * engine::ContentError that says where it lies. Each Read gets its value through Find; an absent
 * or null field leaves the caller's variable unchanged, which lets member initialisers act as
 * defaults. The variable is assigned only after all checks pass, so a failed Read does not leave
 * it half written. Holder and Element make readers for nested objects and pass the file name on,
 * so errors deep in the data still name their place.
 */
#include "game/data/RecordReader.h"

#include <cmath>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNumber.h"

namespace TarnGame {
namespace {
// Stands in for a missing object: every lookup in it finds nothing, so all defaults stay.
const nlohmann::json kEmptyObject = nlohmann::json::object();

// "[3] (Id "103")" for a record that carries a text key, "[3]" otherwise.
std::string ElementLabel(const nlohmann::json& item, std::size_t index) {
    std::string label = "[" + std::to_string(index) + "]";
    for (const char* key : {"Id", "id"}) {
        // On a JSON value that is not an object, find returns end, so Element can build a label
        // before it checks the type. A numeric id is passed over, as get<std::string> would throw
        // on it.
        auto it = item.find(key);
        if (it != item.end() && it->is_string()) return label + " (" + key + " \"" + it->get<std::string>() + "\")";
    }
    return label;
}
}  // namespace

RecordReader::RecordReader(const nlohmann::json& object, const std::string& file, std::string table,
                           std::string record)
    : object_(object.is_object() ? object : kEmptyObject),
      file_(file),
      table_(std::move(table)),
      record_(std::move(record)) {}

// Gives, for example, "f.json: npcDataList, record [3] (id "103")". An empty table name shows as
// "(asset)", and an empty record is left out.
std::string RecordReader::Where() const {
    std::string where = file_ + ": " + (table_.empty() ? std::string("(asset)") : table_);
    if (!record_.empty()) where += ", record " + record_;
    return where;
}

void RecordReader::Fail(const char* field, const std::string& what) const {
    throw engine::ContentError(Where() + ", field '" + field + "': " + what);
}

const nlohmann::json* RecordReader::Find(const char* field) const {
    auto it = object_.find(field);
    // An explicit null counts as absent, so it keeps the default instead of failing the type
    // check.
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

RecordReader RecordReader::Holder(const char* field) const {
    const nlohmann::json* value = Find(field);
    // Checked here because the constructor silently replaces a non-object with the empty one,
    // which would hide the mistake. A missing field is allowed and gives a reader with no fields.
    if (value && !value->is_object()) Fail(field, "expected an object, found " + std::string(value->type_name()));
    return RecordReader(value ? *value : kEmptyObject, file_, field, "");
}

RecordReader RecordReader::Element(const nlohmann::json& list, std::size_t index, const std::string& prefix,
                                   const std::string& table) const {
    const nlohmann::json& item = list[index];
    const std::string record = prefix + ElementLabel(item, index);
    // The message is built by hand because the element has no reader of its own yet, and Where
    // would name the enclosing record. An empty `table` means the element belongs to this reader's
    // table.
    if (!item.is_object())
        throw engine::ContentError(file_ + ": " + (table.empty() ? table_ : table) + ", record " + record +
                                   ": expected an object, found " + item.type_name());
    return RecordReader(item, file_, table.empty() ? table_ : table, record);
}

void RecordReader::Read(const char* field, std::string& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    if (!value->is_string()) Fail(field, "expected a text, found " + std::string(value->type_name()));
    out = value->get<std::string>();
}

void RecordReader::Read(const char* field, std::int32_t& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    // A whole number written as 3.0 is accepted; 3.5 is not an int32.
    if (!value->is_number()) Fail(field, "expected an integer, found " + std::string(value->type_name()));
    // A double holds every int32 exactly, so the test is precise: 2147483647 passes and 2147483648
    // fails. It must precede the cast, which is undefined for values out of range.
    const double number = value->get<double>();
    if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        Fail(field, "expected an int32, found " + value->dump());
    out = static_cast<std::int32_t>(number);
}

void RecordReader::Read(const char* field, float& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    if (!value->is_number()) Fail(field, "expected a number, found " + std::string(value->type_name()));
    // Beyond a float's range the value would become infinite and spread through the game's arithmetic.
    if (!engine::FitsIn<float>(*value)) Fail(field, "the number " + value->dump() + " is out of range");
    out = value->get<float>();
}

void RecordReader::Read(const char* field, bool& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    if (!value->is_boolean()) Fail(field, "expected true or false, found " + std::string(value->type_name()));
    out = value->get<bool>();
}

namespace {
template <int N>
bool ReadNumbers(const nlohmann::json& value, float (&out)[N]) {
    if (value.is_array()) {
        // Too many numbers are an error, but fewer are accepted and the remaining components keep
        // what they had: [5] over (1, 2) gives (5, 2).
        if (value.size() > N) return false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!engine::FitsIn<float>(value[i])) return false;
            out[i] = value[i].get<float>();
        }
        return true;
    }
    if (value.is_object()) {
        static const char* const kAxes[] = {"x", "y", "z"};
        for (int i = 0; i < N; ++i) {
            auto it = value.find(kAxes[i]);
            // A missing axis keeps its value, and keys other than the axis names are ignored.
            if (it == value.end()) continue;
            if (!engine::FitsIn<float>(*it)) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}
}  // namespace

void RecordReader::Read(const char* field, glm::vec2& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    // Starts from the current value so that components the file omits survive; working on a copy
    // keeps `out` intact if a later component fails.
    float v[2] = {out.x, out.y};
    if (!ReadNumbers(*value, v)) Fail(field, "expected a 2-vector ([x, y] or {\"x\", \"y\"}), found " + value->dump());
    out = glm::vec2(v[0], v[1]);
}

void RecordReader::Read(const char* field, glm::vec3& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    float v[3] = {out.x, out.y, out.z};
    if (!ReadNumbers(*value, v)) Fail(field, "expected a 3-vector ([x, y, z] or {\"x\", \"y\", \"z\"}), found " + value->dump());
    out = glm::vec3(v[0], v[1], v[2]);
}

void RecordReader::Read(const char* field, std::vector<std::string>& out) const {
    const nlohmann::json* value = Find(field);
    if (!value) return;
    if (!value->is_array()) Fail(field, "expected a list of texts, found " + std::string(value->type_name()));
    // Collected aside and moved in at the end, so a bad element leaves the old list whole. The new
    // list replaces the old one rather than adding to it, and an empty array clears it.
    std::vector<std::string> texts;
    texts.reserve(value->size());
    for (const auto& item : *value) {
        if (!item.is_string()) Fail(field, "expected a list of texts, found an element " + item.dump());
        texts.push_back(item.get<std::string>());
    }
    out = std::move(texts);
}

}  // namespace TarnGame
