#pragma once
#include <cstddef>

namespace engine::detail {

// Memory for the frames of timed sequences. A battle starts and ends sequences
// all the time (every attack, shot and hit box runs one), so finished frames are
// kept in lists by size and handed out again instead of going back to the heap.
// Under AddressSanitizer every frame comes from the heap, so a use after the
// end of a sequence is still caught.
void* AllocateSequenceFrame(std::size_t size);
void FreeSequenceFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail

namespace engine {

// Makes sure that `frames` frames of every size a sequence has had so far exist
// (out or kept), so that as many of each can run at once without the heap: a
// game calls it as what runs sequences (its units) grows.
void ReserveSequenceFrames(std::size_t frames);

}  // namespace engine

namespace engine::detail {

}  // namespace engine::detail
