#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SynthesizedSound {
    std::vector<std::int16_t> samples;  // mono
    int sampleRate = 0;
};

// Renders a sound recipe (the format is in docs/audio-recipes.md): voices of
// sine, square, triangle, saw or noise waves, each a single tone with an optional
// pitch slide or a note sequence at a tempo, shaped by an ADSR envelope, mixed,
// then optionally low-passed and echoed. Throws ContentError naming `file` and
// the entry at fault.
SynthesizedSound SynthesizeRecipe(const nlohmann::json& recipe, const std::string& file);

// A pitch: a number of hertz or a note name such as "A4", "C#5", "Bb3".
// Returns a negative value when the text is not a note.
double NoteFrequency(const std::string& note);

}  // namespace engine
