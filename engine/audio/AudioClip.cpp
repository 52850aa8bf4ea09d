/*
 * Holds one sound, either as decoded samples, whose length is their count over the rate, or as an
 * encoded file with a given length.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate),
      length_(sampleRate > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate) : 0.0f) {}

AudioClip::AudioClip(std::string name, std::filesystem::path encodedFile, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds), encodedFile_(std::move(encodedFile)) {}

AudioClip::~AudioClip() {
    // Safe after the device closed: the mixer then only frees the memory.
    if (chunk_) Mix_FreeChunk(chunk_);
}

// Takes ownership of the chunk and frees the one it replaces; passing the same pointer again must
// not free it.
void AudioClip::SetDeviceChunk(Mix_Chunk* chunk) const {
    if (chunk_ && chunk_ != chunk) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
}

}  // namespace engine
