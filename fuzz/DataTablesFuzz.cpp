// The data tables (the game's, the archery sprites', the framework's): a damaged
// table is refused with a content error or passes the content check, and the
// game's start-up hooks then run on it without a fault.
#include "fuzz/FuzzSupport.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/data/TarnScriptableObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::SilenceLog(), true);
    (void)quiet;
    const std::optional<nlohmann::json> root = fuzz::Json(data, size);
    if (!root || !root->is_object()) return 0;
    auto engine = fuzz::FreshEngine(false);
    fuzz::ExpectContentErrorAtMost([&] {
        const auto type = root->find("type");
        if (type == root->end() || !type->is_string()) return;
        std::shared_ptr<TarnGame::TarnScriptableObject> asset = TarnGame::DataAssetTypes::Create(type->get<std::string>());
        if (!asset) return;
        asset->Read(*root, "Data/Fuzz.json");
        asset->Init();
    });
    // The published tables belong to this input's engine.
    TarnGame::StrategyGameData::Instance.reset();
    TarnGame::ArcheryGameData::Instance.reset();
    return 0;
}
