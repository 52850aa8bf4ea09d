/*
 * Keeps RGBA pixels in ordinary memory as the master copy and mirrors them into an SDL texture on
 * demand. Resize and MarkDirty give the pixels a fresh version number; Upload compares it with the
 * one it last sent and converts the pixels again only when they differ. A texture has one uploaded
 * copy at a time, for one renderer. A shared list of uploaded textures lets ReleaseAllFor drop a
 * renderer's copies, which has to happen before that renderer is destroyed, because SDL frees its
 * textures with it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Every texture with something uploaded, so a display that goes can take its own back.
std::vector<Texture*>& Uploaded() {
    // The list has no lock, so uploads and releases belong on one thread. A texture that was never
    // uploaded does not touch it, even when destroyed.
    static std::vector<Texture*> list;
    return list;
}

}  // namespace

unsigned Texture::NextVersion() {
    // Textures may be made on loading threads.
    static std::atomic<unsigned> last{0};
    // The first number handed out is 1, which leaves 0 in gpuVersion_ to mean that nothing is
    // uploaded.
    return ++last;
}

Texture::Texture(int width, int height) { Resize(width, height); }

Texture::~Texture() { ReleaseGpu(); }

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Widened before multiplying, so a large image does not overflow int. Pointers taken earlier
    // from Pixels() may dangle after this.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    MarkDirty();
}

Color32 Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Leaves the version alone: call MarkDirty() after the last change, or a copy already uploaded
// stays as it was. Points outside the image are ignored.
void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because SDL may pad its rows: the surface's pitch can exceed width * 4, while
    // this buffer is packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->Pixels() + static_cast<std::size_t>(y) * texture->Pitch(),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(texture->Pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) throw ContentError(file.string() + ": cannot be read as an image: " + IMG_GetError());
    auto texture = FromSurface(surface);
    // Freed before the check below, so the throw does not leak it.
    SDL_FreeSurface(surface);
    if (!texture) throw ContentError(file.string() + ": cannot be converted to RGBA: " + SDL_GetError());
    return texture;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
    if (width_ == 0 || height_ == 0) return nullptr;
    if (gpu_ && gpuOwner_ == renderer && gpuVersion_ == version_) return gpu_;
    // Another renderer or size needs a new SDL texture; changed pixels alone refill the old one.
    if (gpu_ && (gpuOwner_ != renderer || gpuWidth_ != width_ || gpuHeight_ != height_)) ReleaseGpu();
    if (!gpu_) {
        // ARGB8888 like the canvases: a copy between like formats takes the software
        // blitter's fast path, which skips clear texels and copies opaque ones.
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (!gpu_) {
            Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuOwner_ = renderer;
        gpuWidth_ = width_;
        gpuHeight_ = height_;
        Uploaded().push_back(this);
    }
    SDL_SetTextureScaleMode(gpu_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Converted straight into the texture's own memory: nothing is allocated on the way.
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gpu_, nullptr, &texels, &pitch) == 0) {
        SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_.data(), Pitch(), SDL_PIXELFORMAT_ARGB8888,
                          texels, pitch);
        SDL_UnlockTexture(gpu_);
    } else {
        Log::Error(std::string("cannot fill a texture: ") + SDL_GetError());
    }
    gpuVersion_ = version_;
    return gpu_;
}

// Does nothing when no copy is held, so the destructor can follow ReleaseAllFor without destroying
// the copy twice.
void Texture::ReleaseGpu() {
    if (!gpu_) return;
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    gpuVersion_ = 0;
    auto& list = Uploaded();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Texture::ReleaseAllFor(SDL_Renderer* renderer) {
    // ReleaseGpu edits the list: walk a copy.
    const std::vector<Texture*> snapshot = Uploaded();
    for (Texture* texture : snapshot)
        if (texture->gpuOwner_ == renderer) texture->ReleaseGpu();
}

}  // namespace engine
