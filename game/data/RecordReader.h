#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace TarnGame {

// Reads one authored record of a data asset. A field that is missing (or null)
// keeps the record's default; a field of the wrong type throws engine::ContentError
// naming the file, the table, the record and the field. Unknown fields are ignored,
// so content may carry authoring notes.
class RecordReader {
public:
    RecordReader(const nlohmann::json& object, const std::string& file, std::string table, std::string record);

    void Read(const char* field, std::string& out) const;
    void Read(const char* field, std::int32_t& out) const;
    void Read(const char* field, float& out) const;
    void Read(const char* field, bool& out) const;
    void Read(const char* field, glm::vec2& out) const;
    void Read(const char* field, glm::vec3& out) const;
    void Read(const char* field, std::vector<std::string>& out) const;

    // An enumeration stored as int32; values outside [0, last] (or `extra`) are refused.
    template <class E>
        requires std::is_enum_v<E>
    void Read(const char* field, E& out, E last, std::int32_t extra = -1) const {
        std::int32_t value = static_cast<std::int32_t>(out);
        Read(field, value);
        if ((value < 0 || value > static_cast<std::int32_t>(last)) && value != extra)
            Fail(field, "value " + std::to_string(value) + " is not one of the enumeration's values");
        out = static_cast<E>(value);
    }

    // A nested record; T has `void Read(const RecordReader&)`.
    template <class T>
    void Object(const char* field, T& out) const {
        const nlohmann::json* value = Find(field);
        if (!value) return;
        if (!value->is_object()) Fail(field, "expected an object, found " + std::string(value->type_name()));
        out.Read(RecordReader(*value, file_, table_, Nested(field)));
    }

    // A nested list of records held by value.
    template <class T>
    void List(const char* field, std::vector<T>& out) const {
        const nlohmann::json* value = Find(field);
        if (!value) return;
        if (!value->is_array()) Fail(field, "expected a list, found " + std::string(value->type_name()));
        out.clear();
        out.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            T item;
            item.Read(Element(*value, i, Nested(field)));
            out.push_back(std::move(item));
        }
    }

    // A top-level table: every element becomes a shared record in authored order.
    template <class T>
    void Table(const char* field, std::vector<std::shared_ptr<T>>& out) const {
        const nlohmann::json* value = Find(field);
        if (!value) return;
        if (!value->is_array()) Fail(field, "expected a list, found " + std::string(value->type_name()));
        out.clear();
        out.reserve(value->size());
        const std::string table = table_.empty() ? field : table_ + "." + field;
        for (std::size_t i = 0; i < value->size(); ++i) {
            auto item = std::make_shared<T>();
            item->Read(Element(*value, i, field, table));
            out.push_back(std::move(item));
        }
    }

    // A reader for a holder inside this record: its fields name the holder as their table.
    RecordReader Holder(const char* field) const;
    bool Has(const char* field) const { return Find(field) != nullptr; }

    [[noreturn]] void Fail(const char* field, const std::string& what) const;
    // "file: table, record".
    std::string Where() const;

private:
    const nlohmann::json* Find(const char* field) const;
    std::string Nested(const char* field) const { return record_.empty() ? field : record_ + "." + field; }
    RecordReader Element(const nlohmann::json& list, std::size_t index, const std::string& prefix,
                         const std::string& table = {}) const;

    const nlohmann::json& object_;
    const std::string& file_;
    std::string table_;
    std::string record_;
};

}  // namespace TarnGame
