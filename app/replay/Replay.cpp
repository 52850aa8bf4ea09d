/*
 * Turns a recorded battle into one block of bytes and back. AppendReplayFrame builds the input
 * stream during recording, EncodeReplay wraps it with the other parts and a checksum, and
 * DecodeReplay undoes that and refuses, with ReplayError, whatever does not add up. The Put
 * functions and Reader mirror one another, so a change to what is written or in which order needs
 * the same change on the reading side and a new format number. The counts in the bytes are tested
 * against the bytes left before they drive a loop.
 */
#include "app/replay/Replay.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Sha256.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "BSREPLAY";
// The length in bytes of a SHA-256 digest, which ends the file.
constexpr std::size_t kChecksumSize = 32;
// Generous bounds on what a recorded battle holds, so that a damaged count is refused
// before anything is sized by it.
constexpr std::uint64_t kMaxClickPath = 4096;
// 268,435,456 frames, which still fits an int, as the frame numbers are ints.
constexpr int kMaxFrames = 1 << 28;

// Every field of an input event is written, whatever its kind, so that kinds added
// later serialise without a change here. A new field must be added below.
// Kind, position, button, key, pad, value, and focused with its padding.
static_assert(sizeof(engine::InputEvent) == 3 * sizeof(float) + 5 * sizeof(std::int32_t),
              "a field was added to InputEvent: write it in AppendReplayFrame and read it in DecodeReplayFrames");

// The decoder refuses kinds above this one, so a kind placed after Focus needs this moved too.
constexpr engine::InputEvent::Kind kLastKind = engine::InputEvent::Kind::Focus;

// Writes seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Values below 128 take a single byte.
void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3. Small negatives then stay
// one byte long, where a plain cast of -1 would take ten.
void PutSigned(std::string& out, std::int64_t value) {
    PutVarint(out, (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

template <class T>
void PutRaw(std::string& out, T value) {
    // The value's bytes are copied as they lie in memory, so the machine's byte order is the
    // file's.
    static_assert(std::endian::native == std::endian::little, "replays are written little-endian");
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The length goes first, so the text may hold any byte, zero included.
void PutText(std::string& out, std::string_view text) {
    PutVarint(out, text.size());
    out.append(text);
}

// Reads what the writers above wrote; every read checks that the bytes are there.
class Reader {
public:
    // Keeps only a view: the bytes must outlive the reader and the pieces it hands out.
    Reader(std::string_view bytes, const char* what) : bytes_(bytes), what_(what) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }

    [[noreturn]] void Fail(const std::string& why) const { throw ReplayError(std::string(what_) + ": " + why); }

    std::uint64_t Varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, with shifts from 0 to 63. Without the bound, damaged bytes that all
        // have the top bit set would shift beyond the width of the value, which is undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(Take(1)[0]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return value;
        }
        Fail("a number runs on too long");
    }
    std::int64_t Signed() {
        const std::uint64_t raw = Varint();
        // Undoes PutSigned: raw 3 gives 1 ^ -1, which is -2, and raw 2 gives 1 ^ 0, which is 1.
        return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    }
    template <class T>
    T Raw() {
        T value;
        // Copied and not cast, because a value can start at any offset in the stream and need not
        // be aligned.
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }
    std::string_view Text(std::uint64_t limit) {
        const std::uint64_t size = Varint();
        // Compared while still 64 bits wide, before the size is narrowed for Take.
        if (size > limit) Fail("a text of " + std::to_string(size) + " bytes is longer than any it can hold");
        return Take(static_cast<std::size_t>(size));
    }
    std::string_view Take(std::size_t count) {
        // Compared with what is left and not as at_ + count, which could wrap round for a huge
        // count and pass.
        if (count > Left()) throw ReplayError("the replay is cut short");
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

private:
    std::string_view bytes_;
    const char* what_;
    std::size_t at_ = 0;
};

// --- The battle's first frame, as JSON -------------------------------------------------------

nlohmann::json Flags(const bool (&flags)[engine::InputModule::kMouseButtons]) {
    return nlohmann::json(std::vector<bool>(std::begin(flags), std::end(flags)));
}

nlohmann::json Vec(glm::vec2 v) { return {v.x, v.y}; }

nlohmann::json InputToJson(const engine::InputModule::FrameState& input) {
    nlohmann::json touches = nlohmann::json::array();
    for (const engine::Touch& touch : input.touches)
        touches.push_back({{"finger", touch.fingerId},
                           {"position", Vec(touch.position)},
                           {"delta", Vec(touch.deltaPosition)},
                           {"phase", static_cast<int>(touch.phase)}});
    return {{"held", Flags(input.held)},       {"down", Flags(input.down)},       {"up", Flags(input.up)},
            {"heldKeys", input.heldKeys},      {"downKeys", input.downKeys},      {"upKeys", input.upKeys},
            {"pointer", Vec(input.pointer)},   {"touches", std::move(touches)},
            {"pads", input.pads},
            {"padHeld", std::vector<bool>(std::begin(input.padHeld), std::end(input.padHeld))},
            {"axes", std::vector<float>(std::begin(input.axes), std::end(input.axes))},
            {"focused", input.focused}};
}

// The count must match exactly before the copy, since the target is an array of fixed size.
void ReadFlags(const nlohmann::json& json, bool (&flags)[engine::InputModule::kMouseButtons]) {
    const auto values = json.get<std::vector<bool>>();
    if (values.size() != engine::InputModule::kMouseButtons) throw ReplayError("the mouse buttons are miscounted");
    for (std::size_t i = 0; i < values.size(); ++i) flags[i] = values[i];
}

glm::vec2 ReadVec(const nlohmann::json& json) {
    const auto values = json.get<std::vector<float>>();
    if (values.size() != 2 || !std::isfinite(values[0]) || !std::isfinite(values[1]))
        throw ReplayError("a position is not two numbers");
    return {values[0], values[1]};
}

engine::InputModule::FrameState InputFromJson(const nlohmann::json& json) {
    engine::InputModule::FrameState input;
    ReadFlags(json.at("held"), input.held);
    ReadFlags(json.at("down"), input.down);
    ReadFlags(json.at("up"), input.up);
    input.heldKeys = json.at("heldKeys").get<std::vector<engine::KeyCode>>();
    input.downKeys = json.at("downKeys").get<std::vector<engine::KeyCode>>();
    input.upKeys = json.at("upKeys").get<std::vector<engine::KeyCode>>();
    input.pointer = ReadVec(json.at("pointer"));
    input.pads = json.at("pads").get<std::vector<int>>();
    input.focused = json.at("focused").get<bool>();
    const auto padHeld = json.at("padHeld").get<std::vector<bool>>();
    const auto axes = json.at("axes").get<std::vector<float>>();
    // Both counts are checked before anything is copied; a longer list would write past the end of
    // the fixed arrays.
    if (padHeld.size() != engine::kPadButtons || axes.size() != engine::kPadAxes)
        throw ReplayError("the controller's buttons or axes are miscounted");
    std::copy(padHeld.begin(), padHeld.end(), input.padHeld);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (!std::isfinite(axes[i]) || axes[i] < -1.0f || axes[i] > 1.0f) throw ReplayError("an axis reads beyond its travel");
        input.axes[i] = axes[i];
    }
    for (const nlohmann::json& touch : json.at("touches")) {
        const int phase = touch.at("phase").get<int>();
        if (phase < 0 || phase > static_cast<int>(engine::TouchPhase::Ended)) throw ReplayError("a touch has no phase");
        input.touches.push_back({touch.at("finger").get<int>(), ReadVec(touch.at("position")),
                                 ReadVec(touch.at("delta")), static_cast<engine::TouchPhase>(phase)});
    }
    return input;
}

// Holds only what is small and read once. The frame times, the input stream, the version and the
// digest are missing here because EncodeReplay writes them outside the JSON.
nlohmann::json MetaToJson(const Replay& replay) {
    return {{"scene", replay.scene},
            {"stage", replay.stage},
            {"mode", replay.mode},
            {"autoplay", replay.autoplay},
            {"fps", replay.fps},
            {"seed", replay.seed},
            {"setup", replay.setup},
            {"random", replay.random},
            {"fixedAccumulator", replay.fixedAccumulator},
            {"firstStep", replay.firstStep},
            {"timeScale", replay.timeScale},
            {"input", InputToJson(replay.input)},
            {"frameCount", replay.frameCount},
            {"result", replay.result},
            {"decidedFrame", replay.decidedFrame}};
}

// Checks only that the keys are there with the right types, through the exceptions that at() and
// get() throw; ranges of the battle's own numbers are left to CheckMeta.
void MetaFromJson(const nlohmann::json& meta, Replay& replay) {
    replay.scene = meta.at("scene").get<std::string>();
    replay.stage = meta.at("stage").get<std::string>();
    replay.mode = meta.at("mode").get<std::string>();
    replay.autoplay = meta.at("autoplay").get<bool>();
    replay.fps = meta.at("fps").get<int>();
    replay.seed = meta.at("seed").get<std::uint32_t>();
    replay.setup = meta.at("setup");
    replay.random = meta.at("random").get<engine::RandomState::State>();
    replay.fixedAccumulator = meta.at("fixedAccumulator").get<double>();
    replay.firstStep = meta.at("firstStep").get<double>();
    replay.timeScale = meta.at("timeScale").get<float>();
    replay.input = InputFromJson(meta.at("input"));
    replay.frameCount = meta.at("frameCount").get<int>();
    replay.result = meta.at("result").get<std::string>();
    replay.decidedFrame = meta.at("decidedFrame").get<int>();
}

// Looks at the decoded battle as a whole. It needs both the JSON fields and the frame times in
// place, because it compares the two.
void CheckMeta(const Replay& replay) {
    auto fail = [](const std::string& why) { throw ReplayError("the replay's battle makes no sense: " + why); };
    if (replay.scene.empty() || replay.stage.empty()) fail("it names no scene or stage");
    if (replay.mode != "main" && replay.mode != "endless") fail("the mode \"" + replay.mode + "\" is no game mode");
    if (replay.fps < 1 || replay.fps > 1000) fail("its frame rate " + std::to_string(replay.fps) + " is out of range");
    if (!replay.setup.is_object()) fail("it has no player's side");
    // Joined with OR, the four words give zero only when they are all zero.
    if ((replay.random[0] | replay.random[1] | replay.random[2] | replay.random[3]) == 0)
        fail("its random generator is all zeroes");
    // The test for finite numbers is needed beside the bounds: NaN compares false with both and
    // would slip through.
    if (!std::isfinite(replay.fixedAccumulator) || replay.fixedAccumulator < 0.0 || replay.fixedAccumulator > 1.0)
        fail("its fixed-step time is out of range");
    if (!std::isfinite(replay.firstStep) || replay.firstStep < 0.0 || replay.firstStep > 1.0)
        fail("its first frame time is out of range");
    if (!std::isfinite(replay.timeScale) || replay.timeScale < 0.0f || replay.timeScale > 100.0f)
        fail("its time scale is out of range");
    if (replay.frameCount < 0 || replay.frameCount > kMaxFrames) fail("its frame count is out of range");
    if (replay.result != "" && replay.result != "won" && replay.result != "lost")
        fail("the result \"" + replay.result + "\" is none");
    // An undecided battle must carry -1, a decided one a frame from 0 to frameCount inclusive:
    // with 600 frames, 600 passes and 601 does not.
    if (replay.result.empty() ? replay.decidedFrame != -1
                              : replay.decidedFrame < 0 || replay.decidedFrame > replay.frameCount)
        fail("it was decided on a frame it does not have");
    // Adds up the runs in 64 bits, so that many large counts cannot wrap round to the right total.
    // Runs of 100 and 20 fit a battle of 120 frames and no other.
    std::uint64_t timed = 0;
    for (const FrameTimeRun& run : replay.frameTimes) {
        if (!std::isfinite(run.seconds) || run.seconds < 0.0 || run.seconds > 1.0) fail("a frame time is out of range");
        timed += run.count;
    }
    if (timed != static_cast<std::uint64_t>(replay.frameCount))
        fail(std::to_string(timed) + " frame times for " + std::to_string(replay.frameCount) + " frames");
}

}  // namespace

// Adds one frame's input to the stream. The gap is the distance from the frame written before, so
// it must be at least 1 and frames without input need no entry: gaps of 5 and 3 stand for frames 5
// and 8.
void AppendReplayFrame(std::string& stream, int gapFromPrevious, const std::vector<engine::InputEvent>& events,
                       const std::vector<std::string>& clicks) {
    PutVarint(stream, static_cast<std::uint64_t>(gapFromPrevious));
    PutVarint(stream, events.size());
    for (const engine::InputEvent& event : events) {
        stream.push_back(static_cast<char>(event.kind));
        // Signed form, as the decoder allows a button of -1 and negative keys; the order of these
        // writes is the order it reads them in.
        PutSigned(stream, event.button);
        PutSigned(stream, event.key);
        PutRaw(stream, event.position.x);
        PutRaw(stream, event.position.y);
        PutSigned(stream, event.pad);
        PutRaw(stream, event.value);
        // Written as exactly 0 or 1, since the decoder refuses other values.
        stream.push_back(event.focused ? '\1' : '\0');
    }
    PutVarint(stream, clicks.size());
    for (const std::string& click : clicks) PutText(stream, click);
}

// Rebuilds the entries by adding up the gaps from frame 0. Since a gap is at least 1, the frames
// come out in rising order without duplicates, and frames that had no entry are simply absent. An
// empty stream gives an empty list.
std::vector<ReplayFrame> DecodeReplayFrames(std::string_view stream, int frameCount) {
    Reader in(stream, "the replay's input");
    std::vector<ReplayFrame> frames;
    std::int64_t frame = 0;
    while (!in.AtEnd()) {
        ReplayFrame entry;
        const std::uint64_t gap = in.Varint();
        // The gap is bounded by itself first, so that the cast and the sum cannot overflow. At
        // frame 8 of 10, a gap of 2 passes and 3 fails.
        if (gap < 1 || gap > static_cast<std::uint64_t>(frameCount) || frame + static_cast<std::int64_t>(gap) > frameCount)
            in.Fail("a frame lies outside the battle's " + std::to_string(frameCount) + " frames");
        frame += static_cast<std::int64_t>(gap);
        entry.frame = static_cast<int>(frame);
        // Each event takes at least 17 bytes, each click one: a count beyond that is damage.
        const std::uint64_t events = in.Varint();
        // The 17 is one byte each for kind, button, key, pad and focus, plus three 4-byte floats:
        // 40 bytes left allow two events. Dividing avoids the overflow that multiplying a damaged
        // count could cause.
        if (events > in.Left() / 17) in.Fail("a frame counts more events than it holds");
        for (std::uint64_t i = 0; i < events; ++i) {
            engine::InputEvent event;
            // Read as unsigned, so that a byte of 200 is not taken for a negative kind where char
            // is signed.
            const auto kind = static_cast<std::uint8_t>(in.Take(1)[0]);
            if (kind > static_cast<std::uint8_t>(kLastKind)) in.Fail("an event of kind " + std::to_string(kind) + " is none");
            event.kind = static_cast<engine::InputEvent::Kind>(kind);
            const std::int64_t button = in.Signed();
            const std::int64_t key = in.Signed();
            // Checked in 64 bits, before the casts below would cut a larger number down to one
            // that looks valid.
            if (button < -1 || button > 255 || key < INT32_MIN || key > INT32_MAX) in.Fail("an event names no button or key");
            event.button = static_cast<int>(button);
            event.key = static_cast<engine::KeyCode>(key);
            // Braces fix the order of the two reads, x before y; as arguments in parentheses they
            // could run either way.
            event.position = {in.Raw<float>(), in.Raw<float>()};
            if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) in.Fail("an event is nowhere");
            const std::int64_t pad = in.Signed();
            if (pad < INT32_MIN || pad > INT32_MAX) in.Fail("an event names no controller");
            event.pad = static_cast<int>(pad);
            event.value = in.Raw<float>();
            if (!std::isfinite(event.value) || event.value < -1.0f || event.value > 1.0f) in.Fail("an axis reads beyond its travel");
            const auto focused = static_cast<std::uint8_t>(in.Take(1)[0]);
            if (focused > 1) in.Fail("an event's focus is neither on nor off");
            event.focused = focused == 1;
            entry.events.push_back(event);
        }
        const std::uint64_t clicks = in.Varint();
        if (clicks > in.Left()) in.Fail("a frame counts more clicks than it holds");
        for (std::uint64_t i = 0; i < clicks; ++i) {
            const std::string_view path = in.Text(kMaxClickPath);
            if (path.empty()) in.Fail("a click names no node");
            // Copied into a string of its own, as the path is only a view into the stream.
            entry.clicks.emplace_back(path);
        }
        frames.push_back(std::move(entry));
    }
    return frames;
}

// The file: "BSREPLAY", the format (4 bytes), the game's version and content digest
// (each a length and the text), then the battle as JSON, the frame times and the input
// (each a length and the bytes), and a SHA-256 of everything before it. The first
// three never change place, so that any later format can still say who made it.
std::string EncodeReplay(const Replay& replay) {
    std::string out(kMagic);
    PutRaw(out, Replay::kFormat);
    PutText(out, replay.gameVersion);
    PutText(out, replay.contentDigest);
    PutText(out, MetaToJson(replay).dump());
    // Equal frame times are stored as a count and one value of 8 bytes, so a run takes at least 9
    // bytes, the figure DecodeReplay divides by.
    PutVarint(out, replay.frameTimes.size());
    for (const FrameTimeRun& run : replay.frameTimes) {
        PutVarint(out, run.count);
        PutRaw(out, run.seconds);
    }
    PutText(out, replay.inputStream);
    // Taken over all the bytes so far, the magic included, so it has to come last with nothing
    // written after it but itself.
    const engine::Sha256::Digest checksum = engine::Sha256::Of(out);
    out.append(reinterpret_cast<const char*>(checksum.data()), checksum.size());
    return out;
}

Replay DecodeReplay(std::string_view bytes) {
    // On input shorter than the magic, substr gives what there is, so the comparison fails cleanly
    // and no range error is thrown.
    if (bytes.substr(0, kMagic.size()) != kMagic) throw ReplayError("this is not a Bowstand replay");
    Reader in(bytes.substr(kMagic.size()), "the replay");
    Replay replay;
    const auto format = in.Raw<std::uint32_t>();
    // Version and digest are read before the format is judged, so that the message about a foreign
    // format can name the version that made it.
    replay.gameVersion = std::string(in.Text(256));
    replay.contentDigest = std::string(in.Text(256));
    if (format != Replay::kFormat)
        throw ReplayError("this replay was recorded by Bowstand " + replay.gameVersion + " in replay format " +
                          std::to_string(format) + "; this Bowstand reads format " + std::to_string(Replay::kFormat));
    // Only a view for now; it is parsed once the checksum has matched, so damage is reported as
    // damage and not as a JSON error.
    const std::string_view meta = in.Text(bytes.size());
    const std::uint64_t runs = in.Varint();
    if (runs > in.Left() / 9) in.Fail("it counts more frame times than it holds");
    for (std::uint64_t i = 0; i < runs; ++i) {
        const std::uint64_t count = in.Varint();
        // Keeps the narrowing to 32 bits below from losing anything.
        if (count > static_cast<std::uint64_t>(kMaxFrames)) in.Fail("a run of frame times is too long");
        replay.frameTimes.push_back({static_cast<std::uint32_t>(count), in.Raw<double>()});
    }
    replay.inputStream = std::string(in.Text(bytes.size()));
    // Exactly the checksum must remain: fewer bytes mean a cut file, more mean something was
    // added.
    if (in.Left() < kChecksumSize) throw ReplayError("the replay is cut short");
    if (in.Left() > kChecksumSize) throw ReplayError("the replay has bytes after its end");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    const engine::Sha256::Digest checksum = engine::Sha256::Of(body);
    if (std::memcmp(checksum.data(), bytes.data() + body.size(), kChecksumSize) != 0)
        throw ReplayError("the replay has been changed or damaged since it was recorded (its checksum does not match)");
    try {
        MetaFromJson(nlohmann::json::parse(meta), replay);
    } catch (const nlohmann::json::exception& e) {
        throw ReplayError(std::string("the replay's battle cannot be read: ") + e.what());
    }
    // Comes before the frames are decoded because it rules out a negative frameCount, which
    // DecodeReplayFrames would cast to a huge unsigned limit.
    CheckMeta(replay);
    // Run only for its exceptions and the result dropped, so that a broken input stream is refused
    // on loading and not in the middle of a battle.
    DecodeReplayFrames(replay.inputStream, replay.frameCount);
    return replay;
}

// Returns quietly when version and digest both match and throws otherwise. With equal versions the
// content must be what differs, so the message then shows the first 12 characters of both digests.
void CheckReplayMatches(const Replay& replay, std::string_view gameVersion, std::string_view contentDigest) {
    if (replay.gameVersion == gameVersion && replay.contentDigest == contentDigest) return;
    const auto shortDigest = [](std::string_view digest) { return std::string(digest.substr(0, 12)); };
    std::string message = "this replay was recorded by Bowstand " + replay.gameVersion;
    if (replay.gameVersion == gameVersion)
        message += " with other game content (" + shortDigest(replay.contentDigest) + ", here " +
                   shortDigest(contentDigest) + ")";
    else
        message += "; this is Bowstand " + std::string(gameVersion);
    throw ReplayError(message + ": it would not play the same battle, so it is not played");
}

}  // namespace app
