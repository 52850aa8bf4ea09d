/*
 * Fills the framework's data tables from a JSON document, one section after another. Read takes
 * the values through a FieldReader, which turns a missing or null field into a default and throws
 * a ContentError with file and place for a value of the wrong kind. Claim timers parse themselves,
 * and audio clips are bare strings checked on the spot. Reading does not publish the asset:
 * Instance finds it only after Init has run.
 */
#include "game/framework/TarnGameData.h"

#include <array>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace TarnGame {
namespace {

// Passing such a list by value copies no pairs; they live as long as the constants below.
template <class E>
using Names = std::initializer_list<std::pair<E, const char*>>;

// The order matters here and in the two lists below: Enum returns the first entry for a missing
// field, so a scene type left out reads as HOMESCENE.
const Names<SceneType> kSceneTypes{
    {SceneType::HOMESCENE, "HOMESCENE"}, {SceneType::FIGHTSCENE, "FIGHTSCENE"}, {SceneType::STARTSCENE, "STARTSCENE"}};
// A transition left out of the content reads as TILES. Names are compared with their case, so
// "Cross" must be written just so.
const Names<SceneTransitionType> kTransitionTypes{{SceneTransitionType::TILES, "TILES"},
                                                  {SceneTransitionType::PIXEL, "PIXEL"},
                                                  {SceneTransitionType::DOOR, "DOOR"},
                                                  {SceneTransitionType::FADE, "FADE"},
                                                  {SceneTransitionType::Cross, "Cross"}};
const Names<FontType> kFontTypes{{FontType::ARIAL, "ARIAL"},       {FontType::ENGLISH0, "ENGLISH0"},
                                 {FontType::ENGLISH1, "ENGLISH1"}, {FontType::ENGLISH2, "ENGLISH2"},
                                 {FontType::ENGLISH3, "ENGLISH3"}, {FontType::ENGLISH4, "ENGLISH4"},
                                 {FontType::ENGLISH5, "ENGLISH5"}, {FontType::ENGLISH6, "ENGLISH6"},
                                 {FontType::CHINESE, "CHINESE"},   {FontType::CHINESE1, "CHINESE1"}};

// Reads the fields of one document, naming the file and the place of a fault.
class FieldReader {
public:
    explicit FieldReader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw engine::ContentError(file_ + ": " + where + ": " + what);
    }

    const nlohmann::json& Array(const nlohmann::json& object, const char* key, const std::string& where) const {
        static const nlohmann::json empty = nlohmann::json::array();
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return empty;
        if (!it->is_array()) Fail(where + "." + key, "must be a list");
        return *it;
    }
    const nlohmann::json& Object(const nlohmann::json& object, const char* key, const std::string& where) const {
        // Lookups in this shared empty object find nothing, so a missing section gives defaults
        // for everything inside it.
        static const nlohmann::json empty = nlohmann::json::object();
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return empty;
        if (!it->is_object()) Fail(where + "." + key, "must be an object");
        return *it;
    }
    std::string Text(const nlohmann::json& object, const char* key, const std::string& where) const {
        auto it = object.find(key);
        // Missing and null both give an empty text without an error, so a required text has to be
        // checked by whoever uses it.
        if (it == object.end() || it->is_null()) return {};
        if (!it->is_string()) Fail(where + "." + key, "must be a text");
        return it->get<std::string>();
    }
    bool Flag(const nlohmann::json& object, const char* key, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return false;
        if (!it->is_boolean()) Fail(where + "." + key, "must be true or false");
        return it->get<bool>();
    }
    // An enumeration value, by number or by name.
    template <class E>
    E Enum(const nlohmann::json& object, const char* key, const std::string& where, Names<E> names) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return names.begin()->first;
        // Either form of a value is accepted: "FADE" or the integer behind
        // SceneTransitionType::FADE. A text holding digits is compared as a name and does not
        // match the number.
        for (const auto& [value, name] : names) {
            if (it->is_string() && it->get<std::string>() == name) return value;
            // Comparing as 64-bit integers keeps a large number from being cut down to a listed
            // one: 4294967296 would become 0 in 32 bits.
            if (it->is_number_integer() && it->get<std::int64_t>() == static_cast<std::int64_t>(value)) return value;
        }
        // dump keeps the JSON quotes, so the text "fade" is reported as '"fade"', which tells it
        // apart from a bare number.
        Fail(where + "." + key, "'" + it->dump() + "' is not a known value");
    }
    ParticleType Particle(const nlohmann::json& object, const char* key, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return ParticleType::base_explode;
        std::optional<ParticleType> type;
        if (it->is_string()) type = ParticleTypeExtensions::Parse(it->get<std::string>());
        if (it->is_number_integer()) {
            const auto candidate = static_cast<ParticleType>(it->get<std::int32_t>());
            // The cast accepts numbers that no particle type has, so a number counts only when
            // AsString knows a name for it. Otherwise the type stays unset and the read fails
            // below.
            if (!ParticleTypeExtensions::AsString(candidate).empty()) type = candidate;
        }
        if (!type) Fail(where + "." + key, "'" + it->dump() + "' is not a ParticleType");
        return *type;
    }

private:
    // A reference, not a copy: the file name passed in must outlive the reader, as it does within
    // Read.
    const std::string& file_;
};

// The index counts from 0, as in the document's lists: Place("uiConfig", 3) gives "uiConfig[3]".
std::string Place(const char* table, std::size_t index) { return std::string(table) + "[" + std::to_string(index) + "]"; }

}  // namespace

TarnGameData::~TarnGameData() {
    // A newer asset may have run Init since; destroying the older one must not clear the newer
    // one's pointer.
    if (instance_ == this) instance_ = nullptr;
}

// The lists are appended to and never cleared, so this expects a freshly made asset; a second read
// would add every entry again. If a field throws, the sections read before it stay filled.
void TarnGameData::Read(const nlohmann::json& root, const std::string& file) {
    const FieldReader in(file);
    const std::string top = "TarnGameData";

    const nlohmann::json& particles = in.Array(root, "particleObjectArray", top);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const std::string where = Place("particleObjectArray", i);
        // Braced values are evaluated from left to right, so of several bad fields in one entry
        // the leftmost is reported.
        particleObjectArray.push_back({in.Particle(particles[i], "particleType", where),
                                       in.Text(particles[i], "path", where), in.Flag(particles[i], "notDestroy", where)});
    }

    const nlohmann::json& timers = in.Array(root, "claimTimerArray", top);
    // FromJson works without the reader, so the file name is put into its place text here.
    for (std::size_t i = 0; i < timers.size(); ++i)
        claimTimerArray.push_back(ClaimTimerObject::FromJson(timers[i], file + ": " + Place("claimTimerArray", i)));

    // Without this section the shared empty object comes back, and the three lists below stay
    // empty.
    const nlohmann::json& scenes = in.Object(root, "sceneTransitionConfig", top);
    const nlohmann::json& names = in.Array(scenes, "sceneTypeToNameArray", "sceneTransitionConfig");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string where = Place("sceneTransitionConfig.sceneTypeToNameArray", i);
        sceneTransitionConfig.sceneTypeToNameArray.push_back(
            {in.Enum(names[i], "sceneType", where, kSceneTypes), in.Text(names[i], "sceneName", where)});
    }
    const nlohmann::json& transitions = in.Array(scenes, "transitionArray", "sceneTransitionConfig");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = Place("sceneTransitionConfig.transitionArray", i);
        sceneTransitionConfig.transitionArray.push_back({in.Enum(transitions[i], "transitionType", where, kTransitionTypes),
                                                         in.Text(transitions[i], "prefabPath", where)});
    }
    // These entries pair a scene type with a transition type, both read by the same rules as in
    // the two lists above.
    const nlohmann::json& entering = in.Array(scenes, "sceneToTransitionArray", "sceneTransitionConfig");
    for (std::size_t i = 0; i < entering.size(); ++i) {
        const std::string where = Place("sceneTransitionConfig.sceneToTransitionArray", i);
        sceneTransitionConfig.sceneToTransitionArray.push_back(
            {in.Enum(entering[i], "sceneType", where, kSceneTypes),
             in.Enum(entering[i], "transition", where, kTransitionTypes)});
    }

    const nlohmann::json& plugin = in.Object(root, "pluginManagerConfig", top);
    const std::string pluginWhere = "pluginManagerConfig";
    PluginManagerConfig& p = pluginManagerConfig;
    // Each pair ties a JSON key to the member it fills; a new text setting needs one more pair.
    // Every member is assigned, so a missing key leaves it empty whatever it held before.
    for (auto [key, field] : std::initializer_list<std::pair<const char*, std::string*>>{
             {"iosAppId", &p.iosAppId},
             {"mediationSdkKey", &p.mediationSdkKey},
             {"iosBannerId", &p.iosBannerId},
             {"iosInterstitialId", &p.iosInterstitialId},
             {"iosRewardedId", &p.iosRewardedId},
             {"androidBannerId", &p.androidBannerId},
             {"androidInterstitialId", &p.androidInterstitialId},
             {"androidRewardedId", &p.androidRewardedId},
             {"androidLeaderBoardKey", &p.androidLeaderBoardKey},
             {"iosLeaderBoardKey", &p.iosLeaderBoardKey},
             {"developerEmail", &p.developerEmail}})
        *field = in.Text(plugin, key, pluginWhere);

    const nlohmann::json& ui = in.Array(root, "uiConfig", top);
    for (std::size_t i = 0; i < ui.size(); ++i) {
        const std::string where = Place("uiConfig", i);
        // The key is "resoucePath", letter for letter. Any other spelling reads as missing and
        // leaves the path empty without an error.
        uiConfig.push_back({in.Text(ui[i], "name", where), in.Text(ui[i], "resoucePath", where)});
    }

    const nlohmann::json& fonts = in.Object(root, "fontConfig", top);
    fontConfig.defaultFont = in.Text(fonts, "defaultFont", "fontConfig");
    const nlohmann::json& fontObjects = in.Array(fonts, "fontObjectArray", "fontConfig");
    for (std::size_t i = 0; i < fontObjects.size(); ++i) {
        const std::string where = Place("fontConfig.fontObjectArray", i);
        fontConfig.fontObjectArray.push_back(
            {in.Enum(fontObjects[i], "fontType", where, kFontTypes), in.Text(fontObjects[i], "font", where)});
    }

    for (auto [key, list] : std::initializer_list<std::pair<const char*, std::vector<std::string>*>>{
             {"toneAudioClipList", &toneAudioClipList}, {"musicAudioClipList", &musicAudioClipList}}) {
        const nlohmann::json& clips = in.Array(root, key, top);
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // The entries are texts themselves, not objects with keys, so Text cannot read them. A
            // null entry fails here, while a null field elsewhere reads as missing.
            if (!clips[i].is_string()) in.Fail(Place(key, i), "must be a resource path");
            list->push_back(clips[i].get<std::string>());
        }
    }
}

}  // namespace TarnGame
