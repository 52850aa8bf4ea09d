/*
 * Turns a parsed JSON skeleton into a SkeletonData, and throws a ContentError naming the file and
 * the element when a value is malformed. The sections are read in a fixed order because each
 * resolves names against what is already in the data: slots look up bones, skins look up slots,
 * and animations look up bones, slots, attachment names and events. Shapes are baked into
 * attachments while the skins are read. Nested scopes keep the path of the current element, so the
 * helpers that check single values can report where they failed.
 */
#include "skeleton/SkeletonJson.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNumber.h"
#include "engine/resources/Resources.h"
#include "skeleton/VectorShape.h"

namespace skeleton {
namespace {

using nlohmann::json;

// Reads one file, keeping the path of the element being read for messages
// ("Hero.json: animations/IDLE/bones/arm/rotate[2]: ...").
class Reader {
public:
    Reader(const std::string& file, SkeletonData& data) : file_(file), data_(data) {}

    // Fills the data given to the constructor.
    void Read(const json& root);

private:
    // Extends the path for the lifetime of the object and cuts it back to the remembered length on
    // exit, also when an exception passes through. Scopes must therefore end in the reverse order
    // of their start, as locals do. From "bones", the part "[2]" gives "bones[2]", while "arm"
    // gives "bones/arm".
    struct Scope {
        Reader& reader;
        std::size_t size;
        Scope(Reader& r, const std::string& part) : reader(r), size(r.where_.size()) {
            if (!r.where_.empty() && part.front() != '[') r.where_ += '/';
            r.where_ += part;
        }
        ~Scope() { reader.where_.resize(size); }
    };
    static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

    // The message is built before the throw unwinds the scopes, so it still holds the full path.
    // Being noreturn lets a reader end in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw engine::ContentError(file_ + ": " + (where_.empty() ? std::string("<root>") : where_) + ": " + what);
    }

    const json& Object(const json& parent, const char* key, bool required);
    const json& Array(const json& parent, const char* key);
    float Number(const json& object, const char* key, float fallback);
    int Integer(const json& object, const char* key, int fallback);
    std::string Text(const json& object, const char* key, const std::string& fallback);
    std::string Name(const json& object);
    glm::vec4 Color(const json& value);
    glm::vec4 ColorField(const json& object, const char* key, glm::vec4 fallback);
    glm::vec2 Point(const json& value);
    Curve ReadCurve(const json& key);
    int BoneIndex(const std::string& name);
    int SlotIndex(const std::string& name);
    int InternName(const std::string& name);

    void ReadBones(const json& root);
    void ReadSlots(const json& root);
    void ReadSkins(const json& root);
    std::unique_ptr<Attachment> ReadAttachment(const std::string& name, const json& value);
    void ReadEvents(const json& root);
    void ReadAnimations(const json& root);
    std::unique_ptr<Animation> ReadAnimation(const std::string& name, const json& value);
    template <int N, class Fill>
    void ReadKeys(const json& list, Keyframes<N>& keys, Fill fill);
    float KeyTime(const json& key, float previous);
    void ReadDrawOrder(const json& list, Animation& animation);
    void ReadEventKeys(const json& list, Animation& animation);

    // The file name and the data are held by reference, so both must outlive the reader.
    const std::string& file_;
    SkeletonData& data_;
    std::string where_;
    static const json kEmptyObject;
    static const json kEmptyArray;
};

const json Reader::kEmptyObject = json::object();
const json Reader::kEmptyArray = json::array();

// A missing key and an explicit null are treated alike: an error when required, otherwise an empty
// object. The result refers into the parent or to the shared static empty object, so it must not
// be used after the document is gone.
const json& Reader::Object(const json& parent, const char* key, bool required) {
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) {
        if (required) Fail(std::string("'") + key + "' is missing");
        return kEmptyObject;
    }
    if (!it->is_object()) Fail(std::string("'") + key + "' must be an object");
    return *it;
}

const json& Reader::Array(const json& parent, const char* key) {
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return kEmptyArray;
    if (!it->is_array()) Fail(std::string("'") + key + "' must be a list");
    return *it;
}

// Only an absent or null value takes the fallback; a wrong type or an out-of-range number fails,
// so a mistake in the file cannot pass as the default. The range is tested before get, because the
// conversion itself does not report a number that a float cannot hold.
float Reader::Number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) Fail(std::string("'") + key + "' must be a number");
    if (!engine::FitsIn<float>(*it)) Fail(std::string("'") + key + "' is out of range");
    return it->get<float>();
}

int Reader::Integer(const json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    // The parser stores a number written with a fraction or exponent as floating point, so 2.0 is
    // refused here while 2 passes.
    if (!it->is_number_integer()) Fail(std::string("'") + key + "' must be an integer");
    if (!engine::FitsIn<int>(*it)) Fail(std::string("'") + key + "' is out of range");
    return it->get<int>();
}

std::string Reader::Text(const json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_string()) Fail(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

std::string Reader::Name(const json& object) {
    if (!object.is_object()) Fail("must be an object");
    std::string name = Text(object, "name", "");
    if (name.empty()) Fail("'name' is missing");
    return name;
}

glm::vec4 Reader::Color(const json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        auto hex = [](char ch) {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        // Seven characters carry red, green and blue, nine also alpha; with seven, alpha keeps its
        // initial 1. "#ff8000" gives 255, 128 and 0, hence 1.0, about 0.502 and 0.0.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            glm::vec4 color(1.0f);
            bool valid = true;
            for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                const int hi = hex(text[i]), lo = hex(text[i + 1]);
                valid = valid && hi >= 0 && lo >= 0;
                color[static_cast<int>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (valid) return color;
        }
        Fail("colour '" + text + "' must be #rrggbb or #rrggbbaa");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        glm::vec4 color(1.0f);
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!engine::FitsIn<float>(value[i])) Fail("colour components must be numbers in range");
            // List components outside 0 to 1 are clamped, not refused: 1.5 becomes 1. With three
            // components alpha stays 1.
            color[static_cast<int>(i)] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
        }
        return color;
    }
    Fail("a colour must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

glm::vec4 Reader::ColorField(const json& object, const char* key, glm::vec4 fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    // Color does not know which key it is parsing, so the scope puts the key into the path of its
    // errors.
    Scope scope(*this, key);
    return Color(*it);
}

glm::vec2 Reader::Point(const json& value) {
    if (!value.is_array() || value.size() != 2 || !engine::FitsIn<float>(value[0]) || !engine::FitsIn<float>(value[1]))
        Fail("a point must be [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

Curve Reader::ReadCurve(const json& key) {
    auto it = key.find("curve");
    // Comparing a json value with a text is false for other types, so a list passes both text
    // tests and reaches the Bezier case. Any other text, or a number, ends in the failure below.
    if (it == key.end() || it->is_null() || *it == "linear") return Curve{};
    if (*it == "stepped") {
        Curve curve;
        curve.type = CurveType::Stepped;
        return curve;
    }
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const json& v) { return engine::FitsIn<float>(v); }))
        return Curve::Bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    Fail("'curve' must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// Callers use the result as an index without a check, since an unknown name never returns. A slot
// that omits its bone arrives here as an empty name and fails too, because Name refuses bones with
// an empty name.
int Reader::BoneIndex(const std::string& name) {
    const int index = data_.FindBone(name);
    if (index < 0) Fail("no bone '" + name + "'");
    return index;
}

int Reader::SlotIndex(const std::string& name) {
    const int index = data_.FindSlot(name);
    if (index < 0) Fail("no slot '" + name + "'");
    return index;
}

// An id is the name's position in attachmentNames. Names are only appended here, so ids already
// stored in slots and skin entries stay valid, and the same name in several skins shares one id.
int Reader::InternName(const std::string& name) {
    const int found = data_.FindAttachmentName(name);
    if (found >= 0) return found;
    data_.attachmentNames.push_back(name);
    return static_cast<int>(data_.attachmentNames.size()) - 1;
}

void Reader::Read(const json& root) {
    if (!root.is_object()) Fail("a skeleton must be an object");
    ReadBones(root);
    ReadSlots(root);
    ReadSkins(root);
    ReadEvents(root);
    ReadAnimations(root);
}

void Reader::ReadBones(const json& root) {
    Scope scope(*this, "bones");
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) Fail("a skeleton needs a list of at least one bone");
    for (std::size_t i = 0; i < it->size(); ++i) {
        Scope item(*this, Index(i));
        const json& entry = (*it)[i];
        BoneData bone;
        bone.name = Name(entry);
        if (data_.FindBone(bone.name) >= 0) Fail("bone '" + bone.name + "' is defined twice");
        bone.index = static_cast<int>(i);
        const std::string parent = Text(entry, "parent", "");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so it cannot be its own parent, and a parent
            // that is found has a smaller index. Walking the bones in list order therefore meets
            // parents before children. An omitted parent leaves -1, and more than one bone may do
            // so.
            bone.parent = data_.FindBone(parent);
            if (bone.parent < 0) Fail("bone '" + bone.name + "': parent '" + parent + "' must be a bone listed before it");
        }
        bone.x = Number(entry, "x", 0.0f);
        bone.y = Number(entry, "y", 0.0f);
        bone.rotation = Number(entry, "rotation", 0.0f);
        bone.scaleX = Number(entry, "scaleX", 1.0f);
        bone.scaleY = Number(entry, "scaleY", 1.0f);
        bone.length = Number(entry, "length", 0.0f);
        if (bone.length < 0.0f) Fail("bone '" + bone.name + "': 'length' must not be negative");
        data_.bones.push_back(std::move(bone));
    }
}

void Reader::ReadSlots(const json& root) {
    Scope scope(*this, "slots");
    const json& list = Array(root, "slots");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Scope item(*this, Index(i));
        SlotData slot;
        slot.name = Name(list[i]);
        if (data_.FindSlot(slot.name) >= 0) Fail("slot '" + slot.name + "' is defined twice");
        slot.index = static_cast<int>(i);
        slot.bone = BoneIndex(Text(list[i], "bone", ""));
        slot.color = ColorField(list[i], "color", glm::vec4(1.0f));
        const std::string attachment = Text(list[i], "attachment", "");
        // Only the name is recorded, since no attachment has been read yet; ReadSkins checks
        // afterwards that some skin has it for this slot.
        slot.attachmentName = attachment.empty() ? -1 : InternName(attachment);
        data_.slots.push_back(std::move(slot));
    }
}

void Reader::ReadSkins(const json& root) {
    const json& skins = Object(root, "skins", false);
    // The default skin always exists and comes first.
    auto defaultSkin = std::make_unique<Skin>();
    defaultSkin->name = "default";
    data_.skins.push_back(std::move(defaultSkin));
    for (auto skinIt = skins.begin(); skinIt != skins.end(); ++skinIt) {
        Scope scope(*this, "skins/" + skinIt.key());
        if (!skinIt->is_object()) Fail("a skin must be an object of slots");
        // Entries under "default" go into the skin already at the front, wherever that key comes;
        // any other key appends a skin. The raw pointer stays valid because the list holds each
        // skin by unique_ptr.
        Skin* skin = data_.skins.front().get();
        if (skinIt.key() != "default") {
            data_.skins.push_back(std::make_unique<Skin>());
            skin = data_.skins.back().get();
            skin->name = skinIt.key();
        }
        for (auto slotIt = skinIt->begin(); slotIt != skinIt->end(); ++slotIt) {
            Scope slotScope(*this, slotIt.key());
            const int slot = SlotIndex(slotIt.key());
            if (!slotIt->is_object()) Fail("a skin's slot must be an object of attachments");
            for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
                Scope attScope(*this, attIt.key());
                data_.attachments.push_back(ReadAttachment(attIt.key(), *attIt));
                // The entry does not own the attachment: the data's attachment list does, by
                // unique_ptr, so the pointer survives the growth of that list.
                skin->entries.push_back({slot, InternName(attIt.key()), data_.attachments.back().get()});
            }
        }
        // Skin::Find needs this order for its binary search. Names compare by id, not
        // alphabetically: slot 0 with id 5 comes before slot 1 with id 0.
        std::sort(skin->entries.begin(), skin->entries.end(), [](const Skin::Entry& a, const Skin::Entry& b) {
            return a.slot != b.slot ? a.slot < b.slot : a.name < b.name;
        });
    }
    // A slot's setup attachment must be found in some skin.
    for (const SlotData& slot : data_.slots) {
        if (slot.attachmentName < 0) continue;
        // This runs after the skin loop because the setup attachment may be in any skin, and Find
        // works only on sorted entries. The slot must match as well as the name, so the same name
        // under another slot does not count.
        const bool found = std::any_of(data_.skins.begin(), data_.skins.end(),
                                       [&](const auto& skin) { return skin->Find(slot.index, slot.attachmentName) != nullptr; });
        if (!found) {
            Scope scope(*this, "slots/" + slot.name);
            Fail("setup attachment '" + data_.attachmentNames[static_cast<std::size_t>(slot.attachmentName)] + "' is in no skin");
        }
    }
}

// Common fields come first, then one of two paths: a region is baked from its size and returned at
// once, while polygon, rect and ellipse become a list of points and share the gradient, outline
// and baking steps. A missing type means polygon.
std::unique_ptr<Attachment> Reader::ReadAttachment(const std::string& name, const json& value) {
    if (!value.is_object()) Fail("an attachment must be an object");
    auto attachment = std::make_unique<Attachment>();
    attachment->name = name;
    AttachmentPlacement placement;
    placement.offset = {Number(value, "x", 0.0f), Number(value, "y", 0.0f)};
    placement.rotation = Number(value, "rotation", 0.0f);
    placement.scale = {Number(value, "scaleX", 1.0f), Number(value, "scaleY", 1.0f)};
    const std::string type = Text(value, "type", "polygon");
    const glm::vec4 color = ColorField(value, "color", glm::vec4(1.0f));
    if (type == "region") {
        attachment->type = AttachmentType::Region;
        attachment->image = Text(value, "image", "");
        if (attachment->image.empty() || !engine::Resources::IsSafePath(attachment->image))
            Fail("a region needs an 'image' resource path");
        // The first region read fixes the image for the whole skeleton, and each later one must
        // name the same image, whichever skin it is in.
        if (data_.image.empty()) data_.image = attachment->image;
        if (data_.image != attachment->image) Fail("every region of a skeleton draws from one image ('" + data_.image + "')");
        const float width = Number(value, "width", 0.0f), height = Number(value, "height", 0.0f);
        if (width <= 0.0f || height <= 0.0f) Fail("a region needs a positive 'width' and 'height'");
        BakeRegion(width, height, color, placement, *attachment);
        return attachment;
    }
    VectorShape shape;
    shape.color = color;
    if (type == "polygon") {
        const json& points = Array(value, "points");
        Scope scope(*this, "points");
        for (std::size_t i = 0; i < points.size(); ++i) {
            Scope item(*this, Index(i));
            shape.points.push_back(Point(points[i]));
        }
        if (shape.points.size() < 3) Fail("a polygon needs at least three points");
    } else if (type == "rect" || type == "ellipse") {
        const float width = Number(value, "width", 0.0f), height = Number(value, "height", 0.0f);
        if (width <= 0.0f || height <= 0.0f) Fail("a " + type + " needs a positive 'width' and 'height'");
        const int segments = Integer(value, "segments", 20);
        if (segments < 3 || segments > 256) Fail("'segments' must be between 3 and 256");
        shape.points = type == "rect" ? RectanglePoints(width, height) : EllipsePoints(width * 0.5f, height * 0.5f, segments);
    } else {
        Fail("unknown attachment type '" + type + "' (polygon, rect, ellipse or region)");
    }
    if (auto it = value.find("gradient"); it != value.end() && !it->is_null()) {
        Scope scope(*this, "gradient");
        if (!it->is_object()) Fail("a gradient must be an object");
        Gradient gradient;
        const json& colors = Array(*it, "colors");
        if (colors.size() != 2) Fail("a gradient needs two 'colors'");
        gradient.fromColor = Color(colors[0]);
        gradient.toColor = Color(colors[1]);
        // An end point left out keeps the Gradient's own default. The test is for presence alone,
        // so an explicit null goes to Point and fails, unlike a null gradient, which counts as
        // none.
        if (it->contains("from")) gradient.from = Point((*it)["from"]);
        if (it->contains("to")) gradient.to = Point((*it)["to"]);
        shape.gradient = gradient;
    }
    if (auto it = value.find("outline"); it != value.end() && !it->is_null()) {
        Scope scope(*this, "outline");
        if (!it->is_object()) Fail("an outline must be an object");
        shape.outline.width = Number(*it, "width", 0.0f);
        if (shape.outline.width < 0.0f) Fail("'width' must not be negative");
        shape.outline.color = ColorField(*it, "color", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // An invalid_argument from baking is turned into a ContentError that carries the file and the
    // current path. Other exceptions pass through unchanged.
    try {
        BakeShape(shape, placement, *attachment);
    } catch (const std::invalid_argument& e) {
        Fail(e.what());
    }
    return attachment;
}

void Reader::ReadEvents(const json& root) {
    const json& events = Object(root, "events", false);
    for (auto it = events.begin(); it != events.end(); ++it) {
        Scope scope(*this, "events/" + it.key());
        // An event written as null is allowed and takes the defaults: 0, 0 and an empty text.
        const json& value = it->is_null() ? kEmptyObject : *it;
        if (!value.is_object()) Fail("an event must be an object");
        auto event = std::make_unique<EventData>();
        event->name = it.key();
        event->intValue = Integer(value, "int", 0);
        event->floatValue = Number(value, "float", 0.0f);
        event->stringValue = Text(value, "string", "");
        data_.events.push_back(std::move(event));
    }
}

void Reader::ReadAnimations(const json& root) {
    const json& animations = Object(root, "animations", false);
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        Scope scope(*this, "animations/" + it.key());
        data_.animations.push_back(ReadAnimation(it.key(), *it));
    }
}

// Each time is held against the one before it, starting from 0, and equal times pass. A key
// without a time counts as 0, so it is accepted at the start but not after a later key: 0, 0.5,
// then no time fails.
float Reader::KeyTime(const json& key, float previous) {
    if (!key.is_object()) Fail("a key must be an object");
    const float time = Number(key, "time", 0.0f);
    if (time < 0.0f) Fail("'time' must not be negative");
    if (time < previous) Fail("keys must be in time order");
    return time;
}

// Times, values and curves are parallel lists: each key adds one element to all three, so an index
// means the same key in each. The fill function runs inside the key's scope, so its errors name
// the key. FindConstant comes last so that it sees the whole list.
template <int N, class Fill>
void Reader::ReadKeys(const json& list, Keyframes<N>& keys, Fill fill) {
    if (!list.is_array()) Fail("must be a list of keys");
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Scope item(*this, Index(i));
        const float time = KeyTime(list[i], previous);
        previous = time;
        keys.times.push_back(time);
        keys.values.push_back(fill(list[i]));
        keys.curves.push_back(ReadCurve(list[i]));
    }
    keys.FindConstant();
}

std::unique_ptr<Animation> Reader::ReadAnimation(const std::string& name, const json& value) {
    if (!value.is_object()) Fail("an animation must be an object");
    auto animation = std::make_unique<Animation>();
    animation->name = name;
    float end = 0.0f;
    // Keys are in time order, so the last time in a list is its largest. Applied to each timeline
    // in turn, this leaves the latest key time in `end`.
    auto extend = [&end](const std::vector<float>& times) {
        if (!times.empty()) end = std::max(end, times.back());
    };
    const json& bones = Object(value, "bones", false);
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        Scope scope(*this, "bones/" + it.key());
        BoneTimeline timeline;
        timeline.bone = BoneIndex(it.key());
        if (!it->is_object()) Fail("a bone's timelines must be an object");
        for (auto tl = it->begin(); tl != it->end(); ++tl) {
            Scope tlScope(*this, tl.key());
            if (tl.key() == "rotate") {
                ReadKeys(*tl, timeline.rotate, [&](const json& k) { return std::array<float, 1>{Number(k, "angle", 0.0f)}; });
            } else if (tl.key() == "translate") {
                ReadKeys(*tl, timeline.translate, [&](const json& k) { return std::array<float, 2>{Number(k, "x", 0.0f), Number(k, "y", 0.0f)}; });
            } else if (tl.key() == "scale") {
                // Scale falls back to 1 where the other timelines use 0, so a key that gives only
                // x has y = 1.
                ReadKeys(*tl, timeline.scale, [&](const json& k) { return std::array<float, 2>{Number(k, "x", 1.0f), Number(k, "y", 1.0f)}; });
            } else {
                Fail("unknown bone timeline (rotate, translate or scale)");
            }
        }
        // The times must be read before the timeline is moved into the animation, as the move can
        // leave its lists empty.
        extend(timeline.rotate.times);
        extend(timeline.translate.times);
        extend(timeline.scale.times);
        animation->bones.push_back(std::move(timeline));
    }
    const json& slots = Object(value, "slots", false);
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        Scope scope(*this, "slots/" + it.key());
        SlotTimeline timeline;
        timeline.slot = SlotIndex(it.key());
        if (!it->is_object()) Fail("a slot's timelines must be an object");
        for (auto tl = it->begin(); tl != it->end(); ++tl) {
            Scope tlScope(*this, tl.key());
            if (tl.key() == "color") {
                ReadKeys(*tl, timeline.color, [&](const json& k) {
                    const glm::vec4 c = ColorField(k, "color", glm::vec4(1.0f));
                    return std::array<float, 4>{c.r, c.g, c.b, c.a};
                });
            } else if (tl.key() == "attachment") {
                if (!tl->is_array()) Fail("must be a list of keys");
                float previous = 0.0f;
                for (std::size_t i = 0; i < tl->size(); ++i) {
                    Scope item(*this, Index(i));
                    const json& key = (*tl)[i];
                    previous = KeyTime(key, previous);
                    const std::string attachment = Text(key, "name", "");
                    // An absent or empty name is a valid key and stores -1 for no attachment.
                    // Other names are looked up, not interned: the skins have been read and the
                    // setup names checked against them, so a name without an id is in no skin.
                    const int nameId = attachment.empty() ? -1 : data_.FindAttachmentName(attachment);
                    if (!attachment.empty() && nameId < 0) Fail("no skin has an attachment '" + attachment + "'");
                    timeline.attachmentTimes.push_back(previous);
                    timeline.attachmentNames.push_back(nameId);
                }
            } else {
                Fail("unknown slot timeline (color or attachment)");
            }
        }
        extend(timeline.color.times);
        extend(timeline.attachmentTimes);
        animation->slots.push_back(std::move(timeline));
    }
    {
        Scope scope(*this, "drawOrder");
        ReadDrawOrder(Array(value, "drawOrder"), *animation);
        if (!animation->drawOrder.empty()) end = std::max(end, animation->drawOrder.back().time);
    }
    {
        Scope scope(*this, "events");
        ReadEventKeys(Array(value, "events"), *animation);
        if (!animation->events.empty()) end = std::max(end, animation->events.back().time);
    }
    // The default is the time of the last key. With keys up to 1.2, an omitted duration gives 1.2,
    // a stated 2.0 is accepted and 1.0 fails, so no key lies beyond the end.
    animation->duration = Number(value, "duration", end);
    if (animation->duration < end) Fail("'duration' is shorter than its last key");
    return animation;
}

// Offsets are relative to the setup order, not to the order of the key before. An offset list that
// is absent or empty leaves key.order unfilled.
void Reader::ReadDrawOrder(const json& list, Animation& animation) {
    const std::size_t n = data_.slots.size();
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Scope item(*this, Index(i));
        DrawOrderKey key;
        key.time = previous = KeyTime(list[i], previous);
        const json& offsets = Array(list[i], "offsets");
        if (!offsets.empty()) {
            std::vector<std::pair<int, int>> moves;
            for (const json& offset : offsets) {
                if (!offset.is_object()) Fail("an offset must be an object");
                moves.emplace_back(SlotIndex(Text(offset, "slot", "")), Integer(offset, "offset", 0));
            }
            // Sorting by slot lets one forward walk over the slot indexes place the moved slots
            // and collect the rest. It also puts repeated slots side by side.
            std::sort(moves.begin(), moves.end());
            // Moved slots take their new places; the others keep their relative order in the gaps.
            std::vector<int> order(n, -1), unchanged;
            // The next slot index not yet handled: each slot below it is either placed in `order`
            // or listed in `unchanged`. `order` maps a draw position to a slot, with -1 for a free
            // place.
            int original = 0;
            for (const auto& [slot, offset] : moves) {
                // Placing a slot moves `original` past it, so a second entry for the same slot is
                // found to lie behind.
                if (slot < original) Fail("slot '" + data_.slots[static_cast<std::size_t>(slot)].name + "' is moved twice");
                while (original != slot) unchanged.push_back(original++);
                // Here `original` equals `slot`, so the target is the slot's setup position plus
                // its offset. With four slots, slot 0 with offset 2 goes to position 2.
                const int target = original + offset;
                if (target < 0 || target >= static_cast<int>(n) || order[static_cast<std::size_t>(target)] != -1)
                    Fail("slot '" + data_.slots[static_cast<std::size_t>(slot)].name + "' is moved outside the order or onto another");
                order[static_cast<std::size_t>(target)] = original++;
            }
            while (original < static_cast<int>(n)) unchanged.push_back(original++);
            // There are as many free places as unchanged slots, so back() is never called on an
            // empty list. Filling from the end on both sides keeps the slots' relative order: in
            // the example `order` is -1, -1, 0, -1 and `unchanged` is 1, 2, 3, which gives 1, 2,
            // 0, 3.
            for (std::size_t at = n; at-- > 0;)
                if (order[at] == -1) {
                    order[at] = unchanged.back();
                    unchanged.pop_back();
                }
            key.order = std::move(order);
        }
        animation.drawOrder.push_back(std::move(key));
    }
}

void Reader::ReadEventKeys(const json& list, Animation& animation) {
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Scope item(*this, Index(i));
        EventKey key;
        key.time = previous = KeyTime(list[i], previous);
        const std::string name = Text(list[i], "name", "");
        key.data = data_.FindEvent(name);
        if (!key.data) Fail("no event '" + name + "' among the skeleton's events");
        // A key stores final values: what it leaves out is copied from the event now. With a
        // default int of 3, a key without "int" holds 3 and one with 7 holds 7.
        key.intValue = Integer(list[i], "int", key.data->intValue);
        key.floatValue = Number(list[i], "float", key.data->floatValue);
        key.stringValue = Text(list[i], "string", key.data->stringValue);
        animation.events.push_back(std::move(key));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> ReadSkeletonJson(const json& root, const std::string& file) {
    auto data = std::make_shared<SkeletonData>();
    data->file = file;
    Reader reader(file, *data);
    reader.Read(root);
    return data;
}

std::shared_ptr<SkeletonData> ReadSkeletonFile(const std::filesystem::path& file) {
    // The temporary text from file.string() lives until the call returns, which covers the
    // reader's reference to it. It becomes the prefix of the error messages.
    return ReadSkeletonJson(engine::Resources::ReadJsonFile(file), file.string());
}

}  // namespace skeleton
