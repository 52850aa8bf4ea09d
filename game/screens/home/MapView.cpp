/*
 * Shows one chapter map at a time and lets the player pick a stage on it. InitOnce works out the
 * furthest stage and the one last fought, builds the chapter list, chooses a chapter and shows its
 * map; a chapter button later repeats only the showing. Stages are tied to hot spots by their
 * position in the stage list, which ShowChapterMap stores in each spot's MapChoose. Update turns
 * the mouse into press, hold and release steps, with colliderName holding the pressed spot between
 * frames, and a completed release pushes the briefing.
 */
#include "game/screens/home/MapView.h"

#include <charconv>
#include <optional>

#include "engine/anim/TweenAnimation.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/framework/PlayerPrefsX.h"
#include "game/screens/home/MapHotSpots.h"
#include "game/screens/home/MapSprites.h"
#include "game/services/EnterHomeSceneMode.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"

namespace TarnGame {
namespace {

constexpr const char* kNoNextStage = "-1";
constexpr const char* kMarker = "View/HomeScene/fighting";
constexpr const char* kChapterButton = "View/HomeScene/Button_chapter";
constexpr int kMapAssets = 5;
constexpr float kMarkerScale = 60.0f;
const glm::vec2 kMapPosition{-136.0f, 0.0f};
// Replaces the button's colour while it is held, at about 0.706 in each colour channel and full
// alpha.
const glm::vec4 kPressedTint{180.0f / 255.0f, 180.0f / 255.0f, 180.0f / 255.0f, 1.0f};

// Reads an id only when all of it is a number: "12" gives 12, while "12b" or an empty id gives
// nothing. Callers have to handle that case, as no error is raised.
std::optional<long long> StageNumber(const std::string& id) {
    long long value = 0;
    const char* end = id.data() + id.size();
    const auto [at, error] = std::from_chars(id.data(), end, value);
    if (id.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Both the name of the hot spot's node in the template and the value colliderName is compared
// with, so the press steps depend on this format as well.
std::string HotSpotName(int k) { return "map" + std::to_string(k); }

// A node with a RectTransform is placed relative to its anchors, another one by its local position
// with z set to 0.
void PlaceAt(engine::Node& node, glm::vec2 position) {
    if (auto* rect = node.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    } else {
        node.SetLocalPosition(glm::vec3(position, 0.0f));
    }
}

}  // namespace

void MapView::InitOnce() {
    buttonReturn = Part<engine::Button>("Button_close");
    chapterParent = PartNode("scrollrect/mask/cotent");
    Connect(buttonReturn.Get(), [] { ContextManager::Instance().Pop(); });
    StrategyGameData& data = Data();
    // These point into the shared game data and are not copies, so the tables must outlive the
    // view's use of them.
    stageDataList = &data.stageDataConfig.stageDataList;
    stageDataDictionary = &data.stageDataConfig.stageDataDictionary;

    // The order of these calls matters. FindFightStage falls back on the frontier,
    // BuildChapterList needs both chapters and still reads the entry mode, and ChooseChapter
    // resets that mode at its end, so it has to come after the list is built.
    FindFrontier();
    FindFightStage();
    const std::int32_t chapters = CountChapters();
    BuildChapterList(chapters);
    ChooseChapter(chapters);
    // The list holds only the unlocked chapters, with chapter 1 at index 0, so the chosen chapter
    // is checked against it before its button is marked.
    if (tempChapter >= 1 && static_cast<std::size_t>(tempChapter) <= chapterBtnList.size())
        if (auto* image = chapterBtnList[tempChapter - 1]->GetNode()->GetComponent<engine::Image>())
            MapSprites::Apply(*image, MapSprites::kSelected);
    ShowChapterMap(tempChapter);
    DisplayMapInfo(tempChapter);
}

// The frontier is the profile's first stage not won. A progress that names no stage
// of the map (the table changed under an old save) goes on from the first map stage
// not yet passed; the save keeps what it holds.
void MapView::FindFrontier() {
    const std::string& progress = Data().profile.MainMissionProgress();
    const StageData* frontier = Find(*stageDataDictionary, progress);
    // A chapter of -1 marks a stage that is in the table but not on the map.
    if (!frontier || frontier->chapter == -1) {
        const auto reached = StageNumber(progress);
        const StageData* last = nullptr;
        frontier = nullptr;
        for (const auto& stage : *stageDataList) {
            if (stage->chapter == -1) continue;
            last = stage.get();
            const auto number = StageNumber(stage->id);
            // Takes the first map stage in table order whose number is not below the saved one: a
            // progress of "57" with stages 55, 56 and 58 gives 58. A progress that is no number
            // takes the first map stage.
            if (!frontier && (!reached || (number && *number >= *reached))) frontier = stage.get();
        }
        // All map stages lie below the saved number, so the last of them stands in.
        if (!frontier) frontier = last;
        if (!frontier) throw engine::ContentError("MapView: the stage table has no stage on the map");
        engine::Log::Warning("map: the progress names stage \"" + progress + "\", which is not on the map; it goes on from " +
                             frontier->id);
    }
    currentHighStageId = currentStageId = frontier->id;
    // Kept for ChooseChapter, which treats "-1" here as the end of the campaign.
    nextStageId = frontier->nextStageId;
    currentHighChapter = currentChapter = frontier->chapter;
}

// The stage last started; one that is not on the map stands for the frontier.
void MapView::FindFightStage() {
    fightStageId = Data().currentStageId;
    const StageData* fight = Find(*stageDataDictionary, fightStageId);
    if (!fight || fight->chapter == -1) {
        if (!fight) engine::Log::Warning("map: the stage last started (\"" + fightStageId + "\") is not in the stage table; "
                                         "the map shows the frontier " + currentHighStageId);
        // A stage that exists but is off the map comes here without a warning. FindFrontier must
        // have run, as its stage is the replacement.
        fightStageId = currentHighStageId;
        fight = Find(*stageDataDictionary, fightStageId);
    }
    fightChapter = fight->chapter;
}

// Takes the chapter of the last map stage in the list, so the table has to be in chapter order:
// chapters 1, 1, 2, 2, -1 give 2. Without a map stage the count is 0 and no button is built.
std::int32_t MapView::CountChapters() const {
    for (auto it = stageDataList->rbegin(); it != stageDataList->rend(); ++it)
        if ((*it)->chapter != -1) return (*it)->chapter;
    return 0;
}

void MapView::BuildChapterList(std::int32_t chapters) {
    const std::string caption = LTLocalization::GetText("15");
    for (std::int32_t id = 1; id <= chapters; ++id) {
        engine::Node* node = engine::Instantiate(kChapterButton, chapterParent.Get());
        if (!node) throw engine::ContentError(std::string("MapView: no template ") + kChapterButton);
        node->SetName("chapter" + std::to_string(id));
        node->SetLocalScale(glm::vec3(1.0f));
        auto* button = node->GetComponent<engine::Button>();
        auto* chapterBtn = node->GetComponent<MapChapterBtn>();
        if (!button || !chapterBtn) throw engine::ContentError(std::string(kChapterButton) + " template: no MapChapterBtn");
        // Locked chapters get a disabled button and no callback, and stay out of chapterBtnList.
        if (id > currentHighChapter) {
            button->SetEnabled(false);
            if (auto* image = node->GetComponent<engine::Image>()) MapSprites::Apply(*image, MapSprites::kLocked);
        } else {
            // Holds for at most one button, so the list is scrolled once. Coming back from a
            // battle it scrolls to the chapter fought, otherwise to the furthest one.
            if (id == currentHighChapter && id >= 7) {
                const std::int32_t k = HomeSceneEntry::enterHomeSceneMode != EnterHomeSceneMode::none ? fightChapter : id;
                engine::Node* content = chapterParent.Get();
                // Each chapter further down moves the content by 100: chapter 7 gives 320 + 600 =
                // 920, chapter 3 gives 520.
                const float y = 320.0f + 100.0f * static_cast<float>(k - 1);
                if (auto* rect = content->GetComponent<engine::RectTransform>()) {
                    rect->SetAnchoredPosition({content->LocalPosition().x, y});
                } else {
                    content->SetLocalPosition({content->LocalPosition().x, y, content->LocalPosition().z});
                }
            }
            // The click handler holds a Ref instead of the bare pointer, so a click after the view
            // is gone does nothing. The front check in the handler likewise drops clicks while
            // another screen covers the map.
            engine::Ref<MapView> self(this);
            chapterBtn->Initialize(id, [self](std::int32_t chapter) {
                if (MapView* view = self.Get(); view && view->InFront()) view->OnChapterButtonClick(chapter);
            });
            // Added in chapter order without gaps, so chapter c is at index c - 1; the marking of
            // the selected button counts on that.
            chapterBtnList.emplace_back(button);
        }
        // Locked chapters are captioned too.
        if (engine::Node* text = node->Find("Text"))
            if (auto* label = text->GetComponent<engine::Text>()) label->SetText(caption + " " + std::to_string(id));
    }
}

// From the home screen the map opens on the furthest chapter; back from a battle on
// the chapter just fought, unless that battle opened a new chapter the map has not
// moved on to before.
void MapView::ChooseChapter(std::int32_t chapters) {
    std::int32_t chosen = currentHighChapter;
    if (HomeSceneEntry::enterHomeSceneMode != EnterHomeSceneMode::none) {
        chosen = fightChapter;
        const auto frontier = StageNumber(currentHighStageId);
        const auto fought = StageNumber(fightStageId);
        // True when the fight has just moved the progress by one stage, as with a frontier of 13
        // and a fought stage of 12, or when no stage follows the frontier. Ids that are no numbers
        // count as not moved on.
        const bool movedOn = nextStageId == kNoNextStage || (frontier && fought && *frontier - *fought == 1);
        // tempChapter still holds its value from before this call here; the new choice is stored
        // only below.
        if (movedOn && tempChapter >= 1 && tempChapter < currentHighChapter) {
            std::vector<std::int32_t> firstPass = PlayerPrefsX::GetIntArray(kFirstPassKey, 0, chapters);
            // A saved array shorter than the table is filled up with zeros: three saved entries
            // for five chapters gain two that read as not yet passed.
            if (firstPass.size() < static_cast<std::size_t>(chapters)) firstPass.resize(chapters, 0);
            // Records that the map has moved on from this chapter, so later returns from a battle
            // in it stay on the chapter fought.
            if (firstPass[tempChapter - 1] == 0) {
                chosen = currentHighChapter;
                firstPass[tempChapter - 1] = 1;
                PlayerPrefsX::SetIntArray(kFirstPassKey, firstPass);
            }
        }
    }
    tempChapter = chosen;
    // The mode is used up here, so the next choice made without a new battle goes to the furthest
    // chapter.
    HomeSceneEntry::enterHomeSceneMode = EnterHomeSceneMode::none;
}

void MapView::ShowChapterMap(std::int32_t chapter) {
    // The five map templates repeat: chapters 1 to 5 use their own number, 6 uses map1 again and
    // 10 uses map5. The test for 0 is what keeps multiples of five off a "map0".
    const int asset = chapter % kMapAssets == 0 ? kMapAssets : chapter % kMapAssets;
    const std::string path = "View/HomeScene/map" + std::to_string(asset);
    // Cleared before loading, so that no reference to the former map's buttons remains if the new
    // map can't be created.
    mapCollider = {};
    mapImage = {};
    engine::Node* map = engine::Instantiate(path, GetNode());
    mapObj = map;
    if (!map) {
        engine::Log::Error("map: chapter " + std::to_string(chapter) + " has no map (" + path + ")");
        return;
    }
    map->SetName("map" + std::to_string(chapter));
    map->SetLocalScale(glm::vec3(1.0f));
    PlaceAt(*map, kMapPosition);
    map->SetSiblingIndex(1);
    for (int k = 1; k <= kStagesPerMap; ++k) {
        const std::string button = "Button_" + std::to_string(k);
        engine::Node* image = map->Find(button);
        engine::Node* spot = map->Find(button + "/" + HotSpotName(k));
        mapImage[k - 1] = image ? image->GetComponent<engine::Image>() : nullptr;
        mapCollider[k - 1] = spot ? spot->GetComponent<engine::PolygonCollider2D>() : nullptr;
        // The rest of the class uses the images without checking them, so a template that lacks a
        // button or hot spot is refused here.
        if (!mapImage[k - 1] || !mapCollider[k - 1])
            throw engine::ContentError(path + " template: no " + button + " image with a " + HotSpotName(k) + " hot spot");
    }
    for (std::size_t i = 0; i < stageDataList->size(); ++i) {
        if ((*stageDataList)[i]->chapter != chapter) continue;
        // The button follows from the position in the whole list, not from stageNum: positions 0
        // and kStagesPerMap both give button 1. Each chapter's stages must therefore start at a
        // multiple of kStagesPerMap, and a row put in ahead of them would shift every later stage.
        const int k = static_cast<int>(i % kStagesPerMap) + 1;
        // ReleaseStep reads this position back to learn which stage was picked.
        if (auto* choose = mapCollider[k - 1]->GetNode()->GetComponent<MapChoose>()) choose->mapIndex = static_cast<std::int32_t>(i);
    }
}

const StageData* MapView::Frontier() const { return Find(*stageDataDictionary, currentHighStageId); }

// Compares the chapter with the frontier's. An earlier chapter is all flags, a later one is left
// as the template has it, and in the frontier's own chapter stageNum decides: with the frontier at
// 3, stages 1 and 2 get flags, 3 goes to ShowFrontier and 4 onward are covered.
void MapView::DisplayMapInfo(std::int32_t chapter) {
    if (!mapObj) return;
    if (chapter < currentHighChapter) {
        for (int k = 1; k <= kStagesPerMap; ++k) ShowFlag(k);
        return;
    }
    if (chapter > currentHighChapter) return;
    const StageData* frontier = Frontier();
    for (std::size_t i = 0; i < stageDataList->size(); ++i) {
        const StageData& stage = *(*stageDataList)[i];
        if (stage.chapter != chapter) continue;
        const int k = static_cast<int>(i % kStagesPerMap) + 1;
        if (stage.stageNum < frontier->stageNum) {
            ShowFlag(k);
        } else if (stage.stageNum > frontier->stageNum) {
            Cover(k);
        } else {
            ShowFrontier(i, k);
        }
    }
}

// The frontier: a flag once everything is won, the marker otherwise. When it is the
// last stage of the campaign, the buttons after it have no stage and stay covered.
void MapView::ShowFrontier(std::size_t position, int k) {
    // Stays true only if no later entry in the list is on the map.
    bool last = true;
    for (std::size_t j = position + 1; j < stageDataList->size(); ++j)
        if ((*stageDataList)[j]->chapter != -1) last = false;
    // No stage was assigned to these buttons, so they must not be left open to a press.
    if (last)
        for (int after = k + 1; after <= kStagesPerMap; ++after) Cover(after);
    // Winning the last stage leaves the frontier where it is, so this saved value is what tells a
    // finished campaign from one still at its last stage.
    if (engine::Preferences::GetInt(kClearedKey, 0) != 0) {
        ShowFlag(k);
        return;
    }
    engine::Node* anchor = mapObj->Find("flag/fight" + std::to_string(k));
    // A missing anchor is a broken template and throws, while a missing marker below is only
    // logged, as the map works without it.
    if (!anchor) throw engine::ContentError("map template: no flag/fight" + std::to_string(k));
    engine::Node* marker = engine::Instantiate(kMarker, anchor);
    if (!marker) {
        engine::Log::Error(std::string("map: no marker ") + kMarker);
        return;
    }
    PlaceAt(*marker, glm::vec2(0.0f));
    marker->SetLocalScale(glm::vec3(kMarkerScale));
    engine::TweenAnimation::PlayById(marker, "animation");
}

// Tinting is for the eye; switching off the collider is what stops the press, because HotSpotAt
// passes over disabled ones.
void MapView::Cover(int k) {
    mapImage[k - 1]->SetColor(coverColor);
    mapCollider[k - 1]->SetEnabled(false);
}

void MapView::ShowFlag(int k) const {
    engine::Node* flag = mapObj->Find("flag/flag" + std::to_string(k));
    if (!flag) throw engine::ContentError("map template: no flag/flag" + std::to_string(k));
    flag->SetActive(true);
}

void MapView::OnChapterButtonClick(std::int32_t id) {
    PlayTone("UI_Click");
    for (std::size_t i = 0; i < chapterBtnList.size(); ++i) {
        engine::Button* button = chapterBtnList[i].Get();
        auto* image = button ? button->GetNode()->GetComponent<engine::Image>() : nullptr;
        // Sets every unlocked button's look anew, so the one selected before goes back to reached
        // and only the clicked chapter stands out.
        if (image) MapSprites::Apply(*image, static_cast<std::int32_t>(i) + 1 == id ? MapSprites::kSelected : MapSprites::kReached);
    }
    tempChapter = id;
    if (engine::Node* old = mapObj.Get()) {
        // Hidden first because Destroy takes effect later than this call, and the old map would
        // otherwise still show together with the new one.
        old->SetActive(false);
        engine::Node::Destroy(old);
    }
    ShowChapterMap(id);
    DisplayMapInfo(id);
}

// Returns the number of the hot spot under the pointer, counting from 1, or 0 for none. Where
// shapes overlap the lowest number wins.
int MapView::HotSpotAt(glm::vec2 screen) const {
    for (int k = 1; k <= kStagesPerMap; ++k) {
        const engine::PolygonCollider2D* collider = mapCollider[k - 1].Get();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const engine::Node* node = collider->GetNode();
        glm::vec2 local(0.0f);
        // The screen point is first brought onto the node's own plane, then turned into world
        // space for the collider test.
        if (!engine::ScreenPointToLocal(node, screen, local)) continue;
        if (collider->OverlapPoint(glm::vec2(node->TransformPoint(glm::vec3(local, 0.0f))))) return k;
    }
    return 0;
}

void MapView::Update() {
    // Set while another screen lies over the map, so clicks on a briefing don't reach the hot
    // spots behind it.
    if (isStopRaycast || !mapObj) return;
    const glm::vec2 screen = engine::Input::MousePosition();
    const int hit = HotSpotAt(screen);
    // Press has to come before hold: in the frame of the click it saves the untouched colour that
    // hold then replaces with the tint.
    if (engine::Input::GetMouseButtonDown(0)) PressStep(hit);
    if (engine::Input::GetMouseButton(0)) HoldStep(hit);
    if (engine::Input::GetMouseButtonUp(0)) ReleaseStep(screen);
}

void MapView::PressStep(int hit) {
    // A press beside the hot spots leaves the remembered name and colour alone.
    if (hit == 0) return;
    PlayTone("UI_Click");
    originalColor = mapImage[hit - 1]->Color();
    colliderName = HotSpotName(hit);
}

// Keeps the tint while the pointer stays on the pressed spot. Sliding off it restores the colour
// and forgets the spot, so sliding back does not take up the press again.
void MapView::HoldStep(int hit) {
    if (hit != 0 && HotSpotName(hit) == colliderName) {
        mapImage[hit - 1]->SetColor(kPressedTint);
    } else {
        ColorRestore();
    }
}

void MapView::ReleaseStep(glm::vec2 screen) {
    if (HotSpotAt(screen) == 0) return;
    for (int k = 1; k <= kStagesPerMap; ++k) {
        // Only the spot where the press began can open: pressing map2 and letting go over map3
        // pushes nothing.
        if (HotSpotName(k) != colliderName) continue;
        const engine::PolygonCollider2D* collider = mapCollider[k - 1].Get();
        const engine::Node* node = collider ? collider->GetNode() : nullptr;
        glm::vec2 local(0.0f);
        if (!node || !collider->IsActiveAndEnabled() || !engine::ScreenPointToLocal(node, screen, local)) continue;
        if (!collider->OverlapPoint(glm::vec2(node->TransformPoint(glm::vec3(local, 0.0f))))) continue;
        // The tint is taken off and the press forgotten before the briefing opens, so the map is
        // in its normal state when the player returns.
        mapImage[k - 1]->SetColor(originalColor);
        colliderName.clear();
        const auto* choose = node->GetComponent<MapChoose>();
        // A spot without a MapChoose is given the list's size, and a negative mapIndex turns into
        // a huge number; both then fail the range check below.
        const std::size_t index = choose ? static_cast<std::size_t>(choose->mapIndex) : stageDataList->size();
        if (index >= stageDataList->size()) throw engine::ContentError("map: hot spot " + HotSpotName(k) + " names no stage");
        ContextManager::Instance().Push<LevelInfoContext>((*stageDataList)[index]->id);
        return;
    }
}

// Does nothing when no spot is pressed, as an empty colliderName matches none of the names, so
// HoldStep can call it in each frame.
void MapView::ColorRestore() {
    for (int k = 1; k <= kStagesPerMap; ++k) {
        if (colliderName != HotSpotName(k)) continue;
        if (engine::Image* image = mapImage[k - 1].Get()) image->SetColor(originalColor);
        colliderName.clear();
        return;
    }
}

void MapView::OnEnter(BaseContext&) {
    GetNode()->SetActive(true);
    EnterBase();
    isStopRaycast = false;
}

// Only hides the node, unlike LevelInfoView::OnExit, so the view and its map stay in place.
void MapView::OnExit(BaseContext&) { GetNode()->SetActive(false); }
// The map stays visible under the covering screen and merely stops reacting to the mouse.
void MapView::OnPause(BaseContext&) { isStopRaycast = true; }
void MapView::OnResume(BaseContext&) { isStopRaycast = false; }

void MapView::RemapRefs(const engine::RefRemap& remap) {
    HomeScreenView::RemapRefs(remap);
    remap(chapterParent);
    remap(mapObj);
    remap(buttonReturn);
    // The lists are handed over element by element, because each entry is a Ref of its own.
    for (auto& button : chapterBtnList) remap(button);
    for (auto& collider : mapCollider) remap(collider);
    for (auto& image : mapImage) remap(image);
}

}  // namespace TarnGame
