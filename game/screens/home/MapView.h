#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/data/ConfigTable.h"
#include "game/data/StageData.h"
#include "game/screens/home/HomeScreenView.h"

namespace engine {
class Image;
class PolygonCollider2D;
}  // namespace engine

namespace TarnGame {

// The campaign map: the list of chapters reached so far, the chosen chapter's map
// with a hot spot per stage, a flag on every stage won and the marker on the one to
// fight next. A press and release on the same reached stage opens its briefing.
class MapView : public engine::ComponentT<MapView, HomeScreenView> {
public:
    static constexpr int kStagesPerMap = 7;
    static constexpr const char* kFirstPassKey = "ChapterFirstPass";
    static constexpr const char* kClearedKey = "ClearanceStage";

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void OnChapterButtonClick(std::int32_t id);
    void DisplayMapInfo(std::int32_t chapter);
    void ColorRestore();
    // The hot spot (1 … 7) under a screen point, or 0.
    int HotSpotAt(glm::vec2 screen) const;

    // The chapter the map showed last, kept across scene loads.
    static inline std::int32_t tempChapter = 0;

    glm::vec4 coverColor{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};
    glm::vec4 originalColor{1.0f};
    bool isStopRaycast = false;
    const Table<StageData>* stageDataList = nullptr;
    const Dictionary<StageData>* stageDataDictionary = nullptr;
    std::string currentHighStageId;
    std::int32_t currentHighChapter = 0;
    std::string currentStageId;
    std::string fightStageId;
    std::string nextStageId;
    std::int32_t currentChapter = 0;
    std::int32_t fightChapter = 0;
    std::string colliderName;
    engine::Ref<engine::Node> chapterParent;
    engine::Ref<engine::Node> mapObj;
    std::vector<engine::Ref<engine::Button>> chapterBtnList;
    engine::Ref<engine::Button> buttonReturn;
    std::array<engine::Ref<engine::PolygonCollider2D>, kStagesPerMap> mapCollider;
    std::array<engine::Ref<engine::Image>, kStagesPerMap> mapImage;

private:
    void FindFrontier();
    void FindFightStage();
    std::int32_t CountChapters() const;
    void BuildChapterList(std::int32_t chapters);
    void ChooseChapter(std::int32_t chapters);
    void ShowChapterMap(std::int32_t chapter);
    void ShowFrontier(std::size_t position, int k);
    void Cover(int k);
    void ShowFlag(int k) const;
    void PressStep(int hit);
    void HoldStep(int hit);
    void ReleaseStep(glm::vec2 screen);
    const StageData* Frontier() const;
};

}  // namespace TarnGame
