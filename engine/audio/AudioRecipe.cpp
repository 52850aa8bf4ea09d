/*
 * Synthesises mono 16-bit sound from a JSON recipe. Each voice is read into a waveform, an
 * envelope and a list of timed notes, rendered into its own buffer, filtered and added to a shared
 * mix. The mix then passes through an optional low-pass, echo and fixed length, in that order,
 * before gain, clipping and conversion to integers. Bad values throw a ContentError through
 * RecipeReader, which names the file and the entry. Noise comes from a seeded generator, so a
 * recipe renders the same way each time.
 */
#include "engine/audio/AudioRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Bounds a voice including its release, and so its buffer: at 48000 Hz that is at most 5,760,000
// samples. Echo can add up to the same time again to the mix.
constexpr double kMaxSeconds = 120.0;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 48000;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;

    // Level at `t` seconds into a note held for `gate` seconds; zero once released.
    double Level(double t, double gate) const {
        // The release fades from the level reached at the gate, not from sustain, so a note cut
        // short in its attack does not jump. With the defaults and a gate of 0.2, t = 0.225 is
        // halfway through the release and gives 0.7 * 0.5 = 0.35.
        if (t >= gate) {
            const double held = Held(gate);
            return release > 0.0 ? std::max(0.0, held * (1.0 - (t - gate) / release)) : 0.0;
        }
        return Held(t);
    }
    // Zero attack or decay never divides by zero, because its branch is then not taken. With the
    // defaults, t = 0.03 is halfway through the decay and gives 0.85.
    double Held(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        return sustain;
    }
};

struct Note {
    double start = 0.0, gate = 0.0, freq = 0.0, slideTo = 0.0;  // freq 0 is a rest
};

// Reads one recipe, naming the file and entry at every fault.
class RecipeReader {
public:
    explicit RecipeReader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_ + ": " + where + ": " + what);
    }

    // The fallback is returned without a range check, so callers must pass one they can use. The
    // negated comparison also turns away NaN.
    double Number(const json& object, const char* key, double fallback, double min, double max, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) Fail(where + "." + key, "must be a number");
        const double value = it->get<double>();
        if (!(value >= min && value <= max))
            Fail(where + "." + key, "must lie in " + Format(min) + " to " + Format(max) + ", not " + Format(value));
        return value;
    }

    // Takes a frequency in hertz or a note name. Other types leave freq at -1 and fail the same
    // range check as an unknown name. Zero is refused, which leaves it free to mean a rest in
    // Note.
    double Pitch(const json& value, const std::string& where) const {
        double freq = -1.0;
        if (value.is_number()) freq = value.get<double>();
        else if (value.is_string()) freq = NoteFrequency(value.get<std::string>());
        if (!(freq > 0.0 && freq < 20000.0)) Fail(where, "not a pitch: " + value.dump());
        return freq;
    }

    Wave WaveOf(const json& voice, const std::string& where) const {
        auto it = voice.find("wave");
        if (it == voice.end() || !it->is_string()) Fail(where + ".wave", "missing waveform");
        const std::string name = it->get<std::string>();
        static const std::pair<const char*, Wave> kWaves[] = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
        for (const auto& [text, wave] : kWaves)
            if (name == text) return wave;
        Fail(where + ".wave", "unknown waveform '" + name + "'");
    }

    Envelope EnvelopeOf(const json& voice, const std::string& where) const {
        Envelope env;
        auto it = voice.find("envelope");
        if (it == voice.end()) return env;
        if (!it->is_object()) Fail(where + ".envelope", "must be an object");
        const std::string at = where + ".envelope";
        env.attack = Number(*it, "attack", env.attack, 0.0, 30.0, at);
        env.decay = Number(*it, "decay", env.decay, 0.0, 30.0, at);
        env.sustain = Number(*it, "sustain", env.sustain, 0.0, 1.0, at);
        env.release = Number(*it, "release", env.release, 0.0, 30.0, at);
        return env;
    }

    // A voice with 'freq' is one note and its 'notes' are ignored; 'slide' and 'duration' are read
    // just for that form. Otherwise the list is laid end to end from 'start', 'repeat' times over.
    std::vector<Note> NotesOf(const json& voice, const std::string& where) const {
        std::vector<Note> notes;
        const double start = Number(voice, "start", 0.0, 0.0, kMaxSeconds, where);
        if (auto tone = voice.find("freq"); tone != voice.end()) {
            Note note;
            note.start = start;
            note.freq = Pitch(*tone, where + ".freq");
            note.slideTo = voice.contains("slide") ? Pitch(voice["slide"], where + ".slide") : note.freq;
            note.gate = Number(voice, "duration", 0.2, 0.001, kMaxSeconds, where);
            notes.push_back(note);
            return notes;
        }
        auto list = voice.find("notes");
        if (list == voice.end() || !list->is_array() || list->empty()) Fail(where, "needs 'freq' or a list of 'notes'");
        // Seconds per beat: a tempo of 120 gives 0.5, so "C4:1.5" is held for 0.75 s.
        const double beat = 60.0 / Number(voice, "tempo", 120.0, 1.0, 1000.0, where);
        const int repeat = static_cast<int>(Number(voice, "repeat", 1, 1, 1000, where));
        double t = start;
        for (int r = 0; r < repeat; ++r) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string at = where + ".notes[" + std::to_string(i) + "]";
                const Note note = ParseNote((*list)[i], at, t, beat);
                // A rest is not stored but still moves t on. The length check sits inside the loop
                // so that a large repeat count fails early instead of first building a huge list.
                if (note.freq > 0.0) notes.push_back(note);
                t += note.gate;
                if (t > kMaxSeconds) Fail(at, "the sequence is longer than " + Format(kMaxSeconds) + " s");
            }
        }
        return notes;
    }

private:
    // "C4:1" is C4 for one beat, "-:0.5" half a beat of rest, a bare "E5" one beat.
    Note ParseNote(const json& entry, const std::string& where, double at, double beat) const {
        if (!entry.is_string()) Fail(where, "a note is a text like \"C4:1\"");
        const std::string text = entry.get<std::string>();
        const std::size_t colon = text.find(':');
        const std::string pitch = text.substr(0, colon);
        double beats = 1.0;
        if (colon != std::string::npos) {
            try {
                std::size_t used = 0;
                beats = std::stod(text.substr(colon + 1), &used);
                // Trailing text makes the length invalid: "C4:1x" uses one of two characters. Both
                // this and a failed parse become -1, which the range check below reports.
                if (used != text.size() - colon - 1) beats = -1.0;
            } catch (const std::exception&) {
                beats = -1.0;
            }
        }
        if (!(beats > 0.0 && beats <= 1000.0)) Fail(where, "bad length in '" + text + "'");
        Note note;
        note.start = at;
        note.gate = beats * beat;
        if (pitch != "-" && pitch != "R") {
            // The text is wrapped as a JSON string, so Pitch looks it up as a note name; "440:1"
            // is therefore refused.
            note.freq = Pitch(json(pitch), where);
            note.slideTo = note.freq;
        }
        return note;
    }

    // Trims the six decimals of to_string: 0.500000 becomes "0.5" and 120.000000 becomes "120".
    // The decimal point stops the trimming, so zeros before it survive.
    static std::string Format(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    // A reference, so the string given to the constructor must outlive the reader.
    const std::string& file_;
};

// Expects phase in 0 up to but not including 1 and returns -1 to 1. Triangle rises from -1 at
// phase 0 to 1 at 0.5 and falls back. Noise ignores phase and steps the caller's state once per
// sample, scaling its top 24 bits.
double Oscillator(Wave wave, double phase, double duty, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Square: return phase < duty ? 1.0 : -1.0;
        case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw: return 2.0 * phase - 1.0;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

// A one-pole low-pass filter, in place.
void LowPass(std::vector<float>& buffer, double cutoff, int rate) {
    // The cutoff must be above zero; callers treat zero as no filter. At 1000 Hz and a rate of
    // 22050, alpha is about 0.22, so each output moves 22 % of the way to its input.
    const double rc = 1.0 / (2.0 * std::numbers::pi * cutoff);
    const double dt = 1.0 / rate;
    const float alpha = static_cast<float>(dt / (rc + dt));
    float y = 0.0f;
    for (float& x : buffer) {
        y += alpha * (x - y);
        x = y;
    }
}

// Each wet sample feeds later ones, so with feedback 0.5 a single click returns at 0.5, 0.25 and
// 0.125, each then scaled by mix. The buffer is not lengthened, so the caller must first add room
// for the tail. The offset is at least 1 so that a sample never reads itself.
void Echo(std::vector<float>& buffer, double delay, double feedback, double mix, int rate) {
    const std::size_t offset = std::max<std::size_t>(1, static_cast<std::size_t>(delay * rate));
    std::vector<float> wet(buffer.size(), 0.0f);
    for (std::size_t i = offset; i < buffer.size(); ++i)
        wet[i] = static_cast<float>((buffer[i - offset] + wet[i - offset]) * feedback);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] += static_cast<float>(mix) * wet[i];
}

void RenderVoice(const json& voice, const std::string& where, const RecipeReader& reader, int rate, std::vector<float>& mix) {
    if (!voice.is_object()) reader.Fail(where, "a voice is an object");
    const Wave wave = reader.WaveOf(voice, where);
    const Envelope env = reader.EnvelopeOf(voice, where);
    const double gain = reader.Number(voice, "gain", 0.5, 0.0, 4.0, where);
    const double duty = reader.Number(voice, "duty", 0.5, 0.01, 0.99, where);
    const double cutoff = reader.Number(voice, "lowpass", 0.0, 0.0, 20000.0, where);
    std::uint32_t noise = static_cast<std::uint32_t>(reader.Number(voice, "seed", 1, 0, 4294967295.0, where));
    const std::vector<Note> notes = reader.NotesOf(voice, where);

    double end = 0.0;
    // The release sounds after the gate, so it counts towards the voice's length. Notes may
    // overlap, hence the maximum rather than the last note's end.
    for (const Note& n : notes) end = std::max(end, n.start + n.gate + env.release);
    if (end > kMaxSeconds) reader.Fail(where, "the voice is longer than 120 s");
    std::vector<float> buffer(static_cast<std::size_t>(std::ceil(end * rate)), 0.0f);
    for (const Note& n : notes) {
        const std::size_t first = static_cast<std::size_t>(n.start * rate);
        const std::size_t count = static_cast<std::size_t>((n.gate + env.release) * rate);
        double phase = 0.0;
        const bool glides = n.slideTo != n.freq;
        for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Exponential glide: equal musical intervals in equal times.
            const double progress = std::min(1.0, t / n.gate);
            // Both pitches are above zero, as the ratio needs. Sliding from 220 to 880 passes 440
            // at half the gate, and the target pitch is held through the release.
            const double freq = glides ? n.freq * std::pow(n.slideTo / n.freq, progress) : n.freq;
            buffer[first + i] += static_cast<float>(gain * env.Level(t, n.gate) * Oscillator(wave, phase, duty, noise));
            // Adding up phase step by step, instead of computing it from t, keeps the wave
            // continuous while the pitch glides. The wrap keeps it in the range Oscillator
            // expects.
            phase += freq / rate;
            phase -= std::floor(phase);
        }
    }
    // Filtering before the sum keeps this voice's cutoff off the others. The mix grows to the
    // longest voice so far.
    if (cutoff > 0.0) LowPass(buffer, cutoff, rate);
    if (mix.size() < buffer.size()) mix.resize(buffer.size(), 0.0f);
    for (std::size_t i = 0; i < buffer.size(); ++i) mix[i] += buffer[i];
}

}  // namespace

// Accepts a capital letter, an optional # or b, and one octave digit with an optional minus;
// anything else gives -1. A4 is (4 + 1) * 12 + 9 = 69, hence 440 Hz, and C4 is 60, about 261.6 Hz.
// Accidentals may cross the octave: Cb4 is 59, the same as B3.
double NoteFrequency(const std::string& note) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1.0;
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') ++semitone, ++at;
    else if (note[at] == 'b') --semitone, ++at;
    if (at >= note.size()) return -1.0;
    int octave = 0;
    bool negative = note[at] == '-';
    if (negative) ++at;
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') return -1.0;
    octave = (note[at] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SynthesizedSound SynthesizeRecipe(const json& recipe, const std::string& file) {
    RecipeReader reader(file);
    if (!recipe.is_object()) reader.Fail("recipe", "must be an object");
    SynthesizedSound out;
    out.sampleRate = static_cast<int>(reader.Number(recipe, "sampleRate", 22050, kMinRate, kMaxRate, "recipe"));
    auto voices = recipe.find("voices");
    if (voices == recipe.end() || !voices->is_array() || voices->empty()) reader.Fail("voices", "a recipe needs a list of voices");

    std::vector<float> mix;
    for (std::size_t i = 0; i < voices->size(); ++i)
        RenderVoice((*voices)[i], "voices[" + std::to_string(i) + "]", reader, out.sampleRate, mix);

    if (const double cutoff = reader.Number(recipe, "lowpass", 0.0, 0.0, 20000.0, "recipe"); cutoff > 0.0)
        LowPass(mix, cutoff, out.sampleRate);
    if (auto echo = recipe.find("echo"); echo != recipe.end()) {
        if (!echo->is_object()) reader.Fail("echo", "must be an object");
        const double delay = reader.Number(*echo, "delay", 0.15, 0.001, 5.0, "echo");
        const double feedback = reader.Number(*echo, "feedback", 0.35, 0.0, 0.95, "echo");
        const double wet = reader.Number(*echo, "mix", 0.5, 0.0, 1.0, "echo");
        // Room for the repeats to die away below 1 %, so the sound does not end on a cut.
        const double repeats = feedback > 0.0 ? std::ceil(std::log(0.01) / std::log(feedback)) : 1.0;
        mix.resize(mix.size() + static_cast<std::size_t>(std::min(repeats * delay, kMaxSeconds) * out.sampleRate), 0.0f);
        Echo(mix, delay, feedback, wet, out.sampleRate);
    }
    if (recipe.contains("length")) {
        // A fixed length keeps a looping track's bars exact; what rings on past the
        // end is folded onto the start, so the loop plays without a seam.
        const double length = reader.Number(recipe, "length", 0.0, 0.001, kMaxSeconds, "recipe");
        const std::size_t count = static_cast<std::size_t>(std::llround(length * out.sampleRate));
        // At 22050 Hz a length of 2 s is 44100 samples, so sample 44105 is added to sample 5. The
        // minimum length and rate keep count at 8 or more, so the modulo is never by zero. A
        // shorter mix is padded with silence by the resize.
        for (std::size_t i = count; i < mix.size(); ++i) mix[i % count] += mix[i];
        mix.resize(count, 0.0f);
    }
    const double gain = reader.Number(recipe, "gain", 1.0, 0.0, 4.0, "recipe");
    out.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Voices, echo and folded tails can sum beyond full scale, so the clamp comes last, after
        // gain. It keeps the result within -32767 to 32767, which fits 16 bits.
        const double v = std::clamp(mix[i] * gain, -1.0, 1.0);
        out.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

}  // namespace engine
