// The profile and unit save records: whatever bytes a save file holds, the
// record reads them or keeps them aside, and what it then writes reads back the same.
#include "engine/platform/DataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/CharacterData.h"
#include "game/data/StrategyGameProfile.h"

namespace {

using namespace TarnGame;

template <class Record, class Same>
void ReadWriteReadBack(const std::string& name, std::string_view bytes, Record& first, Record& second, Same&& same) {
    engine::DataFolder::Write(name, bytes);
    first.Init();
    // Whatever the first read made of the file is now saved (or the file was kept
    // aside and the record is unsaved); a second read must find the same values.
    if (first.SaveFileName().empty()) return;
    first.WriteToProtobuf();
    second.Init();
    if (!same(first, second)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::SilenceLog(), true);
    (void)quiet;
    if (size == 0) return 0;
    auto engine = fuzz::FreshEngine(false);
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    fuzz::ExpectContentErrorAtMost([&] {
        if (data[0] & 1) {
            StrategyGameProfile first, second;
            ReadWriteReadBack("StrategyGameProfile0", bytes, first, second, [](const auto& a, const auto& b) {
                return a.id == b.id && a.Gold() == b.Gold() && a.Diamond() == b.Diamond() &&
                       a.MainMissionProgress() == b.MainMissionProgress() && a.AdsCount() == b.AdsCount() &&
                       a.WeaponId() == b.WeaponId() && a.HatId() == b.HatId() && a.EquipId() == b.EquipId();
            });
        } else {
            CharacterData first, second;
            first.Id = second.Id = "100";
            ReadWriteReadBack("CharacterData100", bytes, first, second, [](const auto& a, const auto& b) {
                return a.Level() == b.Level() && a.Unlock() == b.Unlock();
            });
        }
    });
    return 0;
}
