/*
 * Turns a sound file into a clip, choosing the path by extension after a size check. A .wav file
 * is decoded by SDL and converted to mono 16-bit samples at its own rate. Any other extension is
 * treated as Ogg Vorbis, where the bytes are read just to work out the length and the clip keeps
 * the file path.
 */
#include "engine/audio/AudioFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Reads little-endian by starting at the highest byte: 44 AC 00 00 gives 0xAC44, or 44100. The
// caller must ensure that at + size stays within bytes.
std::uint64_t ReadLE(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, const std::string& name) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &length))
        throw ContentError(file.string() + ": not a readable WAV file (" + SDL_GetError() + ")");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(data);
        throw ContentError(file.string() + ": unsupported WAV format (" + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer needs len_mult times the source length to leave room
    // for intermediate growth.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) throw ContentError(file.string() + ": cannot convert (" + SDL_GetError() + ")");
    // Without a conversion len_cvt is not the size to use; the source bytes are already the
    // result.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(name, std::move(samples), spec.freq);
}

}  // namespace

double OggVorbisLength(const std::string& bytes) {
    // The first page carries the identification header: "\x01vorbis", version, channels, rate.
    if (bytes.size() < 58 || bytes.compare(0, 4, "OggS") != 0) return -1.0;
    // A page header is 27 bytes plus a table whose entry count is in byte 26, so with one segment
    // the packet starts at 28. The rate follows 7 signature, 4 version and 1 channel bytes, at
    // offset 12.
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t packet = 27 + segments;
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) return -1.0;
    const double rate = static_cast<double>(ReadLE(bytes, packet + 12, 4));
    if (rate <= 0.0) return -1.0;
    // The last page's granule position is the stream's length in samples.
    for (std::size_t at = bytes.size() - 14; at > 0; --at) {
        // The scan runs backwards, so the first match is the last page. Starting 14 bytes before
        // the end keeps the 8-byte position at offset 6 inside the data.
        if (bytes.compare(at, 4, "OggS") == 0) return static_cast<double>(ReadLE(bytes, at + 6, 8)) / rate;
    }
    return -1.0;
}

std::shared_ptr<AudioClip> LoadAudioFile(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) throw ContentError(file.string() + ": missing or larger than 64 MiB");
    if (file.extension() == ".wav") return LoadWav(file, name);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double length = OggVorbisLength(bytes);
    if (length < 0.0) throw ContentError(file.string() + ": not an Ogg Vorbis stream");
    return std::make_shared<AudioClip>(name, file, static_cast<float>(length));
}

}  // namespace engine
