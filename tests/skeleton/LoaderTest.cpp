/*
 * Checks how skeleton JSON is accepted or refused and how Resources reports files it cannot load.
 * With swaps one section of a small valid skeleton for a faulty one, and the table test expects a
 * ContentError that names both the file and the element. The second test goes through Resources,
 * where a missing file gives null and a warning while a broken one throws.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SkeletonFixture.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Log.h"
#include "skeleton/SkeletonJson.h"

namespace {
// A valid skeleton with one part replaced.
nlohmann::json With(const char* key, const char* value) {
    // The sections refer to one another by name: slot to bone, skin to slot, animation to bone. A
    // replaced section can therefore break others that are left as they were.
    nlohmann::json root = nlohmann::json::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
        "skins": {"default": {"arm": {"arm": {"type": "rect", "width": 1, "height": 1}}}},
        "events": {"hit": {}},
        "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}}}
    })");
    // Replaces the whole section and merges nothing, so entries the new value leaves out are gone.
    root[key] = nlohmann::json::parse(value);
    return root;
}
}  // namespace

TEST_F(SkeletonTest, FaultsNameTheFileAndTheElement) {
    // The message must contain each string in mentions, normally the path of the element and the
    // detail that is wrong.
    struct Case {
        nlohmann::json root;
        std::vector<const char*> mentions;
    };
    // Some cases hold more than one fault, and the expected text fixes which is reported. Two
    // bones named root also leave the arm slot without its bone, yet the message must be about
    // bones[1], so bones are checked before slots. Likewise a skin for slot 'leg' is named before
    // the setup attachment that no skin provides any more. The polygon is refused because its
    // edges (0,0)-(1,1) and (1,0)-(0,1) cross.
    const Case cases[] = {
        {With("bones", R"([{"name": "root"}, {"name": "arm", "parent": "hand"}])"), {"bones[1]", "parent 'hand'"}},
        {With("bones", R"([{"name": "root"}, {"name": "root"}])"), {"bones[1]", "twice"}},
        {With("slots", R"([{"name": "arm", "bone": "leg"}])"), {"slots[0]", "no bone 'leg'"}},
        {With("slots", R"([{"name": "arm", "bone": "arm", "color": "#12345"}])"), {"slots[0]/color", "#12345"}},
        {With("slots", R"([{"name": "arm", "bone": "arm", "attachment": "fist"}])"), {"slots/arm", "'fist' is in no skin"}},
        {With("skins", R"({"default": {"leg": {}}})"), {"skins/default/leg", "no slot 'leg'"}},
        {With("skins", R"({"default": {"arm": {"arm": {"points": [[0, 0], [1, 1], [1, 0], [0, 1]]}}}})"),
         {"skins/default/arm/arm", "simple polygon"}},
        {With("skins", R"({"default": {"arm": {"arm": {"type": "star"}}}})"), {"skins/default/arm/arm", "'star'"}},
        {With("animations", R"({"wave": {"bones": {"leg": {"rotate": []}}}})"), {"animations/wave/bones/leg", "no bone 'leg'"}},
        {With("animations", R"({"wave": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
         {"animations/wave/bones/arm/rotate[1]", "time order"}},
        {With("animations", R"({"wave": {"bones": {"arm": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}})"),
         {"rotate[0]", "curve"}},
        {With("animations", R"({"wave": {"events": [{"time": 0.2, "name": "miss"}]}})"), {"animations/wave/events[0]", "'miss'"}},
        {With("animations", R"({"wave": {"slots": {"arm": {"attachment": [{"time": 0, "name": "fist"}]}}}})"),
         {"slots/arm/attachment[0]", "'fist'"}},
        {With("animations", R"({"wave": {"drawOrder": [{"time": 0, "offsets": [{"slot": "arm", "offset": 3}]}]}})"),
         {"drawOrder[0]", "outside the order"}},
        {With("animations", R"({"wave": {"duration": 0.5, "events": [{"time": 1, "name": "hit"}]}})"), {"animations/wave", "duration"}},
    };
    for (const Case& c : cases) {
        try {
            skeleton::ReadSkeletonJson(c.root, "Faulty.json");
            // Reached when the reader accepts the input. It records a failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.mentions.front();
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(what.rfind("Faulty.json: ", 0), 0u) << what;
            for (const char* mention : c.mentions) EXPECT_NE(what.find(mention), std::string::npos) << what;
        }
    }
    // Puts in the same events section the base already has, which shows that the base skeleton
    // loads and the faults above come from the replaced parts.
    EXPECT_NO_THROW(skeleton::ReadSkeletonJson(With("events", R"({"hit": {}})"), "Fine.json"));
}

TEST_F(SkeletonTest, ResourcesLoadSkeletonsByPathAndReportMissingAndBrokenFiles) {
    auto arm = Load("Skeleton/Arm");
    // The same pointer comes back, so the file is not turned into a second copy of the data.
    EXPECT_EQ(engine::Resources::Get().Load<skeleton::SkeletonData>("Skeleton/Arm"), arm) << "cached";
    EXPECT_EQ(arm->bones.size(), 4u);
    // Emptied first, so the warning found below must come from this load.
    engine::Log::ClearCapture();
    EXPECT_EQ(engine::Resources::Get().Load<skeleton::SkeletonData>("Skeleton/Nobody"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Skeleton/Nobody", engine::LogLevel::Warning));
    try {
        engine::Resources::Get().Load<skeleton::SkeletonData>("Skeleton/Broken");
        ADD_FAILURE() << "a broken skeleton loads";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Broken.json"), std::string::npos) << what;
        // The path inside the document must survive the trip through Resources, so that the author
        // of a file can find the faulty key.
        EXPECT_NE(what.find("animations/walk/bones/leg"), std::string::npos) << what;
    }
}
