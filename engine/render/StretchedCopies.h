#pragma once
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/CanvasBlend.h"

namespace engine {

// Smooth-scaled copies the software renderer would stretch again on every draw,
// kept at their landing size: the stretch SDL makes before its blending copy, made
// once by SDL's own linear stretch and reused while the picture and sizes repeat.
class StretchedCopies {
public:
    StretchedCopies() = default;
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;
    ~StretchedCopies();

    // `part` of the texels of picture `version` stretched to width x height; false
    // if SDL could not make it.
    bool Get(unsigned version, const TexelSource& texels, const RectInt& part, int width, int height,
             TexelSource& stretched);
    // A frame is over: pictures unused for a while, or past the memory budget, go.
    void EndFrame();

private:
    struct Entry {
        unsigned version = 0;
        RectInt part;
        int width = 0, height = 0;
        SDL_Surface* picture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
