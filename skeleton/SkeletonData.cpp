/*
 * Looks up parts of a loaded skeleton: a skin's entries by binary search, everything else by a
 * linear scan that returns the first match. A miss comes back as -1 from the functions that return
 * an index and as null from those that return a pointer.
 */
#include "skeleton/SkeletonData.h"

#include <algorithm>

namespace skeleton {

const Attachment* Skin::Find(int slot, int name) const {
    // The search relies on entries being sorted by slot, then name id. It stops at the first entry
    // not below the key, which may be a neighbour, so both fields are compared again before its
    // attachment is returned.
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair{slot, name}, [](const Entry& e, const std::pair<int, int>& key) {
        return e.slot != key.first ? e.slot < key.first : e.name < key.second;
    });
    return it != entries.end() && it->slot == slot && it->name == name ? it->attachment : nullptr;
}

namespace {
template <class List>
int IndexByName(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}
template <class T>
const T* PointerByName(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
    for (const auto& item : list)
        if (item->name == name) return item.get();
    return nullptr;
}
}  // namespace

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }
const Skin* SkeletonData::FindSkin(std::string_view name) const { return PointerByName(skins, name); }
const Animation* SkeletonData::FindAnimation(std::string_view name) const { return PointerByName(animations, name); }
const EventData* SkeletonData::FindEvent(std::string_view name) const { return PointerByName(events, name); }

int SkeletonData::FindAttachmentName(std::string_view name) const {
    const auto it = std::find(attachmentNames.begin(), attachmentNames.end(), name);
    return it == attachmentNames.end() ? -1 : static_cast<int>(it - attachmentNames.begin());
}

}  // namespace skeleton
