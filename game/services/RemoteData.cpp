/*
 * Loads and saves the advert percentages through one list of key and field pairs, so both use the
 * same keys.
 */
#include "game/services/RemoteData.h"

#include <utility>

#include "engine/platform/Preferences.h"

namespace TarnGame {
namespace {

// Data is deduced as const for Save and non-const for Load, letting one list serve both.
template <class Data, class Visit>
void EachField(Data& data, Visit visit) {
    visit("remote_data_banner", data.banner);
    visit("remote_data_start", data.start);
    visit("remote_data_middle", data.middle);
    visit("remote_data_end", data.end);
    visit("remote_data_cbi", data.cbi);
    visit("remote_data_cbr", data.cbr);
}

}  // namespace

RemoteData RemoteData::Load() {
    RemoteData data;
    // The field's initial value is the default, so an unwritten "remote_data_middle" stays 100.
    EachField(data, [](const char* key, std::int32_t& field) { field = engine::Preferences::GetInt(key, field); });
    return data;
}

void RemoteData::Save() const {
    EachField(*this, [](const char* key, const std::int32_t& field) { engine::Preferences::SetInt(key, field); });
}

}  // namespace TarnGame
