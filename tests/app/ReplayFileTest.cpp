// Replay files read back as written, and every damaged one is refused with a
// message that says what is wrong, never a crash.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/replay/Replay.h"
#include "engine/core/Sha256.h"

namespace {

using app::Replay;
using engine::InputEvent;

// A replay whose parts agree with each other, so that each damaged copy made from it below is
// wrong in one respect only. The frame times add up to the frame count (60 + 30 = 90), the input
// falls on frames 3 and 43, and the result is decided at frame 80, inside the 90.
Replay SampleReplay() {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.contentDigest = std::string(64, 'a');
    replay.scene = "FightScene";
    replay.stage = "1001";
    replay.mode = "main";
    replay.seed = 7;
    replay.setup = {{"preferences", {{"GUIDE_IS_OVER", {{"text", "1"}}}}}};
    replay.random = {1u, 2u, 3u, 4u};
    // Has no exact binary form, so a format that rounded it on the way out would fail the equality
    // check after reading back.
    replay.fixedAccumulator = 0.0022222222222222222;
    replay.firstStep = 1.0 / 45.0;
    replay.input.held[0] = true;
    replay.input.heldKeys = {'c'};
    replay.input.pointer = {640.5f, 200.25f};
    replay.input.touches.push_back({0, {640.5f, 200.25f}, {1.0f, -2.0f}, engine::TouchPhase::Moved});
    replay.frameCount = 90;
    // Each entry is a run of frames sharing one length: 60 frames of 1/45 s, then 30 of 0.0171 s.
    replay.frameTimes = {{60, 1.0 / 45.0}, {30, 0.0171}};
    InputEvent down{InputEvent::Kind::ButtonDown, {900.0f, 420.5f}, 0, 0};
    InputEvent key{InputEvent::Kind::KeyDown, {}, 0, 0x4000004f};
    app::AppendReplayFrame(replay.inputStream, 3, {down, key}, {});
    // The number is the gap since the previous entry, not a frame index: 3 + 40 puts this click on
    // frame 43 when decoded.
    app::AppendReplayFrame(replay.inputStream, 40, {}, {"FightView/Pause"});
    replay.result = "won";
    replay.decidedFrame = 80;
    return replay;
}

// The file with its checksum made good again, as an editor who knew the format would.
std::string Resealed(std::string bytes) {
    // The last 32 bytes are the SHA-256 digest of everything before them. The input must be at
    // least that long, or the subtraction wraps round.
    bytes.resize(bytes.size() - 32);
    const engine::Sha256::Digest checksum = engine::Sha256::Of(bytes);
    return bytes.append(reinterpret_cast<const char*>(checksum.data()), checksum.size());
}

// The message of the refusal, or an empty string when the bytes decode. Only ReplayError is
// caught, so any other exception escapes and fails the test.
std::string ErrorOf(const std::string& bytes) {
    try {
        app::DecodeReplay(bytes);
    } catch (const app::ReplayError& e) {
        return e.what();
    }
    return "";
}

TEST(ReplayFile, ReadsBackAsWritten) {
    const Replay written = SampleReplay();
    const Replay read = app::DecodeReplay(app::EncodeReplay(written));
    EXPECT_EQ(read.gameVersion, written.gameVersion);
    EXPECT_EQ(read.setup, written.setup);
    EXPECT_EQ(read.random, written.random);
    EXPECT_EQ(read.fixedAccumulator, written.fixedAccumulator) << "exactly: the fixed steps must fall alike";
    EXPECT_EQ(read.firstStep, written.firstStep);
    EXPECT_EQ(read.input.heldKeys, written.input.heldKeys);
    EXPECT_EQ(read.input.touches.at(0).deltaPosition, written.input.touches.at(0).deltaPosition);
    EXPECT_EQ(read.frameTimes.at(1).seconds, 0.0171);
    EXPECT_EQ(read.result, "won");
    const std::vector<app::ReplayFrame> frames = app::DecodeReplayFrames(read.inputStream, read.frameCount);
    // Only frames that carry input are stored, so 90 frames come back as two entries.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame, 3);
    EXPECT_EQ(frames[1].frame, 43);
    ASSERT_EQ(frames[0].events.size(), 2u);
    EXPECT_EQ(frames[0].events[0].position.y, 420.5f);
    EXPECT_EQ(frames[0].events[1].key, 0x4000004f);
    EXPECT_EQ(frames[1].clicks, std::vector<std::string>{"FightView/Pause"});
}

TEST(ReplayFile, EveryCutAndEveryChangedByteIsRefused) {
    const std::string bytes = app::EncodeReplay(SampleReplay());
    // Stops one byte short of the full length, since the whole file is valid and would decode.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ErrorOf(bytes.substr(0, size)).empty()) << "cut to " << size << " bytes";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // XOR with a nonzero value changes every byte whatever it held, and the loop also covers
        // the stored checksum itself.
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_FALSE(ErrorOf(changed).empty()) << "byte " << at << " changed";
    }
}

TEST(ReplayFile, DamageIsNamed) {
    const std::string good = app::EncodeReplay(SampleReplay());
    // Encodes a fresh sample after one change, so the cases cannot affect each other.
    auto with = [](auto change) {
        Replay replay = SampleReplay();
        change(replay);
        return app::EncodeReplay(replay);
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    std::string futureFormat = good;
    // Byte 8 holds the format number. The checksum is left stale on purpose: the expected message
    // appears only if the format is judged before the checksum.
    futureFormat[8] = 2;
    std::string badKind = SampleReplay().inputStream;
    badKind[2] = 42;  // the first event's kind
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Resealed cases carry a valid checksum, so the decoder has to find the fault in the content
    // itself. In "a frame too far" the frame times and the deciding frame are shrunk along with
    // the count to 42, which leaves the click on frame 43 as the only thing out of place.
    const Case cases[] = {
        {"empty", "", "this is not a Bowstand replay"},
        {"another file", "{\"frame\": 1, \"tap\": [1, 2]}", "this is not a Bowstand replay"},
        {"cut short", good.substr(0, good.size() - 40), "cut short"},
        {"bytes after it", good + "x", "bytes after its end"},
        {"a byte changed", flipped, "checksum does not match"},
        {"a later format", futureFormat, "recorded by Bowstand 0.1 in replay format 2; this Bowstand reads format 1"},
        {"no JSON", Resealed(with([](Replay& r) { r.setup = nullptr; })), "no player's side"},
        {"a mode", Resealed(with([](Replay& r) { r.mode = "arcade"; })), "\"arcade\" is no game mode"},
        {"a zero generator", Resealed(with([](Replay& r) { r.random = {0, 0, 0, 0}; })), "all zeroes"},
        {"frame times", Resealed(with([](Replay& r) { r.frameTimes.pop_back(); })), "60 frame times for 90 frames"},
        {"a late result", Resealed(with([](Replay& r) { r.decidedFrame = 91; })), "decided on a frame it does not have"},
        {"an event kind", Resealed(with([&](Replay& r) { r.inputStream = badKind; })), "an event of kind 42 is none"},
        {"a frame too far", Resealed(with([](Replay& r) { r.frameCount = 42; r.frameTimes = {{42, 0.02}}; r.decidedFrame = 40; })),
         "a frame lies outside the battle's 42 frames"},
        {"a time", Resealed(with([](Replay& r) { r.frameTimes[0].seconds = -1.0; })), "a frame time is out of range"},
    };
    // A damaged file that decoded would give an empty error, in which no message is found, so
    // acceptance fails here as well as a wrong message.
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.bytes);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFile, OtherVersionsAndContentAreNamed) {
    const Replay replay = SampleReplay();
    EXPECT_NO_THROW(app::CheckReplayMatches(replay, "0.1", replay.contentDigest));
    // Each mismatch is tried with the other value correct, which shows that either one alone is
    // enough for a refusal.
    EXPECT_THROW(app::CheckReplayMatches(replay, "0.2", replay.contentDigest), app::ReplayError);
    EXPECT_THROW(app::CheckReplayMatches(replay, "0.1", std::string(64, 'b')), app::ReplayError);
}

}  // namespace
