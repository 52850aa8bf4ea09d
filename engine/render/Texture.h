#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/resources/Asset.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// An image in memory: RGBA8 pixels with straight alpha, rows from the top. The
// display uploads it on first draw and again after MarkDirty(); the pixels stay
// readable (tests check them, text labels rewrite them).
class Texture : public Asset {
public:
    Texture(int width, int height);  // transparent
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG (or any format SDL2_image knows); throws ContentError naming the file.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // Copies any SDL surface, converting it to RGBA.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    int Pitch() const { return width_ * 4; }
    // x from the left, y from the top.
    Color32 PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // Changes the size, keeping the buffer's capacity; the contents become transparent.
    void Resize(int width, int height);
    // The pixels changed: upload them again before the next draw.
    void MarkDirty() { version_ = NextVersion(); }
    // Names the pixels: no two textures, nor one texture before and after a change, share it.
    unsigned Version() const { return version_; }
    // Smooth (linear) or pixelated (nearest) scaling when drawn.
    void SetSmooth(bool smooth) { smooth_ = smooth; MarkDirty(); }
    bool Smooth() const { return smooth_; }

    // Backend side: the texture on this renderer, uploaded if stale. Null on failure.
    SDL_Texture* Upload(SDL_Renderer* renderer);
    // Drops every texture uploaded to a renderer that is about to go.
    static void ReleaseAllFor(SDL_Renderer* renderer);

private:
    static unsigned NextVersion();
    void ReleaseGpu();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = NextVersion();
    bool smooth_ = true;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
    unsigned gpuVersion_ = 0;
};

}  // namespace engine
