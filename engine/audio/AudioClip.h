#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

struct Mix_Chunk;

namespace engine {

// A sound. Recipes and WAV files become mono 16-bit samples at load; an OGG file
// is kept as a file that the device decodes itself (its length is read from the
// stream, so the silent backend can time it too).
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    AudioClip(std::string name, std::filesystem::path encodedFile, float lengthSeconds);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The last segment of the resource path: "Audio/UI_Click" is "UI_Click".
    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    const std::filesystem::path& EncodedFile() const { return encodedFile_; }

    // The device's copy of the sound, made by the device backend on first play
    // and freed with the clip.
    Mix_Chunk* DeviceChunk() const { return chunk_; }
    void SetDeviceChunk(Mix_Chunk* chunk) const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_ = 0;
    float length_ = 0.0f;
    std::filesystem::path encodedFile_;
    mutable Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
