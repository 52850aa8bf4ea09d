#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resources/Asset.h"
#include "skeleton/Animation.h"
#include "skeleton/Attachment.h"

namespace skeleton {

// A bone's setup pose, relative to its parent.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always before this bone in the list
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f, length = 0.0f;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    glm::vec4 color{1.0f};
    int attachmentName = -1;  // the setup attachment's name id, -1 for none
};

// Named attachment set: slot and attachment name to attachment.
class Skin {
public:
    struct Entry {
        int slot;
        int name;
        const Attachment* attachment;
    };
    std::string name;
    std::vector<Entry> entries;  // sorted by slot, then name

    const Attachment* Find(int slot, int name) const;
};

// A named event and its default values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// A skeleton as loaded: the shared, read-only description of bones, slots,
// skins, events and animations. Instances pose it (Skeleton).
class SkeletonData : public engine::Asset {
public:
    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in setup draw order
    std::vector<std::unique_ptr<Skin>> skins;  // "default" first
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<Attachment>> attachments;
    // The image every region attachment draws from; empty when all are polygons.
    std::string image;
    // Interned attachment names; slots and timelines refer to them by index.
    std::vector<std::string> attachmentNames;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return skins.empty() ? nullptr : skins.front().get(); }
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    int FindAttachmentName(std::string_view name) const;
};

}  // namespace skeleton
