#include "engine/core/SequenceFrames.h"

#include <array>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

// Frames are rounded up to a multiple of the grain; larger ones are not kept.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;

// Set once the thread's lists are gone: a sequence destroyed later in the
// thread's exit (a static engine, say) goes straight back to the heap.
thread_local bool t_listsGone = false;

struct SpareFrames {
    std::array<std::vector<void*>, kClasses> bySize;
    ~SpareFrames() {
        t_listsGone = true;
        for (auto& list : bySize)
            for (void* frame : list) ::operator delete(frame);
    }
};

// Sequences run on the thread of their engine; each thread keeps its own.
thread_local SpareFrames t_spare;

bool Kept(std::size_t sizeClass) { return kKeepFrames && sizeClass < kClasses && !t_listsGone; }

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!Kept(sizeClass)) return ::operator new(size);
    std::vector<void*>& spare = t_spare.bySize[sizeClass];
    if (spare.empty()) return ::operator new((sizeClass + 1) * kGrain);
    void* frame = spare.back();
    spare.pop_back();
    return frame;
}

void FreeSequenceFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!Kept(sizeClass)) {
        ::operator delete(frame);
        return;
    }
    try {
        t_spare.bySize[sizeClass].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace engine::detail
