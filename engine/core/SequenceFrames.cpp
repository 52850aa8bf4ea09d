#include "engine/core/SequenceFrames.h"

#include <algorithm>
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
    // Frames of each size handed out and not yet back.
    std::array<std::size_t, kClasses> out{};
    // Sizes a sequence has had.
    std::array<bool, kClasses> seen{};
    // Frames of each size to have, out or kept, from the last reservation.
    std::size_t wanted = 0;
    ~SpareFrames() {
        t_listsGone = true;
        for (auto& list : bySize)
            for (void* frame : list) ::operator delete(frame);
    }
};

// Sequences run on the thread of their engine; each thread keeps its own.
thread_local SpareFrames t_spare;

bool Kept(std::size_t sizeClass) { return kKeepFrames && sizeClass < kClasses && !t_listsGone; }

// Brings the class up to `frames` frames, out or kept: twice that when it is short,
// so that a crowd growing one unit at a time reserves now and then.
void Fill(std::size_t sizeClass, std::size_t frames) {
    std::vector<void*>& spare = t_spare.bySize[sizeClass];
    const std::size_t have = spare.size() + t_spare.out[sizeClass];
    if (have >= frames) return;
    const std::size_t target = 2 * frames;
    // Room for every frame to come back, so that a return never grows the list.
    spare.reserve(target);
    for (std::size_t i = have; i < target; ++i) spare.push_back(::operator new((sizeClass + 1) * kGrain));
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!Kept(sizeClass)) return ::operator new(size);
    std::vector<void*>& spare = t_spare.bySize[sizeClass];
    if (!t_spare.seen[sizeClass]) {
        // A size met for the first time gets what was reserved for the others.
        t_spare.seen[sizeClass] = true;
        Fill(sizeClass, t_spare.wanted);
    }
    ++t_spare.out[sizeClass];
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
    --t_spare.out[sizeClass];
    try {
        t_spare.bySize[sizeClass].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace engine::detail

namespace engine {

void ReserveSequenceFrames(std::size_t frames) {
    using namespace detail;
    if (!Kept(0)) return;
    t_spare.wanted = std::max(t_spare.wanted, frames);
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass)
        if (t_spare.seen[sizeClass]) Fill(sizeClass, frames);
}

}  // namespace engine
