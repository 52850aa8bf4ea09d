/*
 * Sells random amounts of gold for diamonds in three steps, each a context pushed on the stack:
 * the offer, the confirmation and the result. The confirmation does the work: it checks the price,
 * draws the gold, changes the profile and passes the draw to the result view through its context.
 * The odds come from two sources matched by index, the template's number intervals and the rows of
 * the exchange table.
 */
#include "game/screens/home/ExchangeViews.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/StrategyGameData.h"
#include "game/ui/ContextManager.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {
namespace {

// The atlas the exchange's sacks of gold are drawn in.
constexpr const char* kSackAtlas = "Sprites/Purse/";

}  // namespace

// Both views show this figure and Exchange charges it, so the price shown and the price paid share
// one source.
std::int32_t AcitivityView::Price() {
    return static_cast<std::int32_t>(Data().globalDataConfig.DiamondsPerGoldDraw());
}

void AcitivityView::InitOnce() {
    Label("bg/banner/Text", "7");
    Label("bg/banner/Text (1)", "8");
    Label("bg/banner/Text (2)", "9");
    Label("bg/Button_exchange/Text (1)", "10");
    Part<engine::Text>("bg/Button_exchange/Text")->SetText(std::to_string(Price()));
    Connect(Part<engine::Button>("bg/Button_close"), [] { ContextManager::Instance().Pop(); });
    Connect(Part<engine::Button>("bg/Button_exchange"), [] { ContextManager::Instance().Push<AcitivityConfirmContext>(); });
}

void AcitivityView::OnEnter(BaseContext& context) {
    HomeScreenView::OnEnter(context);
    GetNode()->SetActive(true);
}

void AcitivityView::OnExit(BaseContext&) { GetNode()->SetActive(false); }
void AcitivityView::OnPause(BaseContext&) { GetNode()->SetActive(false); }
void AcitivityView::OnResume(BaseContext&) { GetNode()->SetActive(true); }

void AcitivityConfirmView::InitOnce() {
    Label("bg/Text", "11");
    Label("bg/Text (1)", "12");
    Part<engine::Text>("bg/Image/Text (1)")->SetText(std::to_string(AcitivityView::Price()));
    Label("bg/Button_left/Text (1)", "1019");
    Label("bg/Button_right/Text (1)", "1018");
    Connect(Part<engine::Button>("bg/Button_left"), [] { ContextManager::Instance().Pop(); });
    Connect(Part<engine::Button>("bg/Button_right"), [this] { Exchange(); });
}

// The price is checked before anything is drawn or changed, so a refused exchange leaves the
// profile as it was. Having exactly the price is enough: 20 diamonds at a price of 20 leave 0.
void AcitivityConfirmView::Exchange() {
    StrategyGameProfile& profile = Data().profile;
    const std::int32_t price = AcitivityView::Price();
    if (price > profile.Diamond()) {
        ContextManager::Instance().Push<NoDiamondTipContext>();
        return;
    }
    const GoldDraw draw = GetRandomGold(Data().diamond2GoldDataConfig.diamond2GoldDataList);
    // The sum is made in 64 bits because it could overflow 32. With 2147483000 gold, a draw of
    // 1000 gives 2147484000, which is capped at 2147483647.
    const std::int64_t gold = std::min<std::int64_t>(static_cast<std::int64_t>(profile.Gold()) + draw.gold,
                                                      std::numeric_limits<std::int32_t>::max());
    // The diamonds go and the gold comes in one write: never the one without the other.
    profile.SetCurrencies(static_cast<std::int32_t>(gold), profile.Diamond() - price);
    ContextManager::Instance().Push<CongratulationContext>(draw.gold, draw.imageName);
}

// The number picks an interval, the interval's index picks a row's chance, and the chance picks
// the row that pays. With intervals 1 to 6000 and 6001 to 9999 and rows of chance 0.6 and 0.4, the
// number 7000 falls in interval 1, takes 0.4 and pays from row 1.
GoldDraw AcitivityConfirmView::GetRandomGold(const std::vector<std::shared_ptr<Diamond2GoldData>>& rows) {
    const int a = engine::Random::Range(1, 10000);
    float chance = 0.1f;
    for (std::size_t j = 0; j < randomRange.size(); ++j) {
        // Both ends belong to the interval. The loop does not stop at a match, so a later
        // overlapping interval replaces an earlier one.
        if (randomRange[j].x > a || a > randomRange[j].y) continue;
        // The row count is tested only for an interval that holds the number, so a surplus
        // interval goes unnoticed until a draw lands in it.
        if (j >= rows.size()) throw engine::ContentError("AcitivityConfirmView: interval " + std::to_string(j) +
                                                         " has no row in diamond2GoldDataList");
        chance = rows[j]->chance;
    }
    // Comparing floats exactly works here because the chance was copied from a row of the same
    // table. If rows 0 and 2 share a chance, a draw landing in interval 0 pays from row 2.
    const Diamond2GoldData* chosen = nullptr;
    for (const auto& row : rows)
        if (row->chance == chance) chosen = row.get();
    // A row from 100 to 200 pays 100 to 199. A row whose upper bound is not above its lower one
    // pays the lower bound exactly.
    if (chosen) {
        // The row's upper bound is exclusive, as the engine's integer range is.
        last_.gold = chosen->goldRandomMax > chosen->goldRandomMin
                         ? engine::Random::Range(chosen->goldRandomMin, chosen->goldRandomMax)
                         : chosen->goldRandomMin;
        last_.imageName = chosen->goldImageName;
    } else {
        engine::Log::Warning("AcitivityConfirmView: no exchange row has the chance " + std::to_string(chance));
    }
    return last_;
}

void AcitivityConfirmView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    PassingDialog::Read(fields, reader);
    // Clearing first keeps a second read from appending to the old intervals. Without the field
    // the list stays empty, and each draw then uses the default chance of 0.1.
    randomRange.clear();
    const auto ranges = fields.find("randomRange");
    if (ranges == fields.end()) return;
    for (const auto& range : *ranges) {
        // Decimals such as 1.0 are refused too, since only JSON integers pass.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() || !range[1].is_number_integer())
            throw engine::ContentError("AcitivityConfirmView template: randomRange holds [first, last] pairs");
        randomRange.emplace_back(range[0].get<int>(), range[1].get<int>());
    }
}

void CongratulationView::InitOnce() {
    Label("bg/Button/Text (1)", "1018");
    Label("bg/title", "1035");
    Connect(Part<engine::Button>("bg/Button"), [] { ContextManager::Instance().Pop(); });
    Connect(Part<engine::Button>("bg/Button_close"), [] { ContextManager::Instance().Pop(); });
}

void CongratulationView::OnEnter(BaseContext& context) {
    HomeScreenView::OnEnter(context);
    GetNode()->SetActive(true);
    const auto* paid = dynamic_cast<const CongratulationContext*>(&context);
    // The amount and the picture come from the context, so with another kind of context the view
    // opens with what it showed before.
    if (!paid) return;
    Part<engine::Text>("bg/gold/Image/Text")->SetText(std::to_string(paid->goldNum));
    const ArcheryGameData* sprites = ArcheryGameData::Instance.get();
    if (!sprites) return;
    const auto& sacks = sprites->UISpriteArray.CongratulationViewArray;
    static constexpr const char* kNames[] = {"gold1", "gold2", "gold3"};
    // The name's place in kNames is the index into the sprite list: "gold2" loads sacks[1]. A name
    // not in the list, or one past the end of a shorter sprite list, leaves the picture unchanged.
    for (std::size_t i = 0; i < 3 && i < sacks.size(); ++i) {
        if (paid->imageName != kNames[i]) continue;
        if (auto sprite = engine::Resources::Get().Load<engine::Sprite>(kSackAtlas + sacks[i]))
            Part<engine::Image>("bg/gold/gold1")->SetSprite(std::move(sprite));
        else
            engine::Log::Warning("CongratulationView: no sprite " + sacks[i]);
    }
}

void CongratulationView::OnExit(BaseContext&) { GetNode()->SetActive(false); }

}  // namespace TarnGame
