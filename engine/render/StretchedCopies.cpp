/*
 * Finds a stretched picture by version, part and target size, and makes it on the first request.
 * Get stamps the entry it returns with the current frame number; EndFrame advances that number and
 * uses the stamps to choose what to free. The entries own their surfaces, so a view from Get must
 * not be used once EndFrame has dropped its entry.
 */
#include "engine/render/StretchedCopies.h"

#include <algorithm>

namespace engine {

namespace {

// A backdrop scaled to a large window is a few megabytes; a handful of them repeat.
constexpr std::size_t kBudgetBytes = 48u << 20;
constexpr std::uint64_t kIdleFrames = 120;

std::size_t Bytes(const SDL_Surface* picture) { return static_cast<std::size_t>(picture->pitch) * picture->h; }

}  // namespace

StretchedCopies::~StretchedCopies() {
    for (Entry& e : entries_) SDL_FreeSurface(e.picture);
}

// The texels are read only on a miss, so changed texels need a new version; under the old one the
// earlier copy comes back.
bool StretchedCopies::Get(unsigned version, const TexelSource& texels, const RectInt& part, int width, int height,
                          TexelSource& stretched) {
    auto same = [&](const Entry& e) {
        return e.version == version && e.part.x == part.x && e.part.y == part.y && e.part.width == part.width &&
               e.part.height == part.height && e.width == width && e.height == height;
    };
    auto found = std::find_if(entries_.begin(), entries_.end(), same);
    if (found == entries_.end()) {
        // Wraps the caller's texels without copying them, so freeing this surface leaves them
        // alone. SDL wants the pitch in bytes, while TexelSource counts texels.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(texels.texels),
                                                                 texels.width, texels.height, 32, texels.pitch * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect from{part.x, part.y, part.width, part.height};
        const bool made = source && picture && SDL_SoftStretchLinear(source, &from, picture, nullptr) == 0;
        SDL_FreeSurface(source);
        if (!made) {
            SDL_FreeSurface(picture);
            return false;
        }
        entries_.push_back({version, part, width, height, picture, frame_});
        found = entries_.end() - 1;
    }
    found->lastUsed = frame_;
    stretched = {static_cast<const std::uint32_t*>(found->picture->pixels), found->picture->pitch / 4, width, height};
    return true;
}

void StretchedCopies::EndFrame() {
    ++frame_;
    // The most recently used first, so the budget keeps what the screen draws now.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.lastUsed > b.lastUsed; });
    // The sum also counts entries that go, so once it passes the budget the older ones after it go
    // too. A 1920 x 1080 copy takes 8,294,400 bytes: six fit in the 50,331,648, a seventh does
    // not.
    std::size_t kept = 0;
    auto stale = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) {
        kept += Bytes(e.picture);
        return frame_ - e.lastUsed <= kIdleFrames && kept <= kBudgetBytes;
    });
    for (auto e = stale; e != entries_.end(); ++e) SDL_FreeSurface(e->picture);
    entries_.erase(stale, entries_.end());
}

}  // namespace engine
