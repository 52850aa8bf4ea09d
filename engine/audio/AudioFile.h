#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// A clip from a sound file: WAV is decoded to mono samples at once; OGG keeps its
// file for the device and takes its length from the stream's last page.
// Throws ContentError naming the file when it cannot be read.
std::shared_ptr<AudioClip> LoadAudioFile(const std::filesystem::path& file, const std::string& name);

// The length in seconds of an Ogg Vorbis stream held in `bytes`, or a negative value.
double OggVorbisLength(const std::string& bytes);

}  // namespace engine
