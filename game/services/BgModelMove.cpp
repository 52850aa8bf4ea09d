/*
 * Keeps a short row of figures looking endless: ModelMove slides the parent node, and Update,
 * working in world positions, carries a figure that has passed one limit round to the other end.
 * Start must run first, since it finds the figures, lays them out and sets both limits. Update
 * also lifts the figures near world x 0.
 */
#include "game/services/BgModelMove.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"

namespace TarnGame {

// Clears the pointer only when it is this object's, so destroying a copy leaves the enabled
// instance reachable.
BgModelMove::~BgModelMove() {
    if (instance_ == this) instance_ = nullptr;
}

void BgModelMove::OnEnable() { instance_ = this; }

void BgModelMove::OnDisable() {
    if (instance_ == this) instance_ = nullptr;
}

void BgModelMove::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    itemHorizontalSpace = reader.Get<float>(fields, "itemHorizontalSpace", itemHorizontalSpace);
    itemHorizontalSpaceOffset = reader.Get<float>(fields, "itemHorizontalSpaceOffset", itemHorizontalSpaceOffset);
    maxScaleDistance = reader.Get<float>(fields, "maxScaleDistance", maxScaleDistance);
}

void BgModelMove::RemapRefs(const engine::RefRemap& remap) {
    remap(bgModelList);
    for (auto& model : bgModel) remap(model);
}

void BgModelMove::Start() {
    bgModelList.clear();
    for (std::size_t i = 0; i < kModelNames.size(); ++i) {
        bgModel[i] = GetNode()->Find(kModelNames[i]);
        // A name that is not found is skipped, so the index below counts found figures only and
        // the row has no gap.
        if (engine::Node* model = bgModel[i].Get()) bgModelList.emplace_back(model);
    }
    for (std::size_t i = 0; i < bgModelList.size(); ++i)
        bgModelList[i].Get()->SetPosition(
            {itemHorizontalSpaceOffset + itemHorizontalSpace * static_cast<float>(i), 0.0f, kModelZ});
    // Whole-number halves: seven figures reach 3 spacings either way.
    const int n = static_cast<int>(bgModelList.size());
    // The minus binds before the division: 7 figures give -3 and 3, while 6 give -3 and 2, so
    // there are n grid steps either way.
    minShift = itemHorizontalSpace * static_cast<float>(-n / 2);
    maxShift = itemHorizontalSpace * static_cast<float>(n % 2 == 0 ? n / 2 - 1 : n / 2);
}

void BgModelMove::Update() {
    const std::size_t n = bgModelList.size();
    auto x = [this](std::size_t i) {
        engine::Node* model = bgModelList[i].Get();
        return model ? model->Position().x : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node* model = bgModelList[i].Get();
        if (!model) continue;
        const glm::vec3 p = model->Position();
        // The limits are measured on the row's own grid, which starts at the offset:
        // measured from 0, seven figures 0.6 off the grid never all fit between them
        // and one would jump from end to end every frame.
        const float onGrid = p.x - itemHorizontalSpaceOffset;
        // The figure goes one spacing beyond its list neighbour, with the ends joined by % n.
        // Seven figures start on steps 0 to 6: step 6 moves to -1 in the first frame, then 5 to
        // -2, then 4 to -3, each once its neighbour has moved.
        if (onGrid < minShift)
            model->SetPosition({x((i + n - 1) % n) + itemHorizontalSpace, p.y, p.z});
        else if (onGrid > maxShift)
            model->SetPosition({x((i + 1) % n) - itemHorizontalSpace, p.y, p.z});
    }
    for (auto& ref : bgModelList) {
        engine::Node* model = ref.Get();
        if (!model) continue;
        const float distance = std::abs(model->Position().x);
        // Also keeps a maxScaleDistance of 0 out of the division. With 15, a figure at distance 3
        // is lifted by 0.8.
        if (distance >= maxScaleDistance) continue;
        const float lift = std::clamp(1.0f - distance / maxScaleDistance, 0.0f, 1.0f);
        model->SetLocalPosition({model->LocalPosition().x, lift, kModelZ});
    }
}

void BgModelMove::ModelMove(int moveSize) {
    engine::Node* node = GetNode();
    const float space = itemHorizontalSpace;
    engine::Ref<engine::Node> self(node);
    engine::Tweens::MoveX(node, node->Position().x + space * static_cast<float>(moveSize), kStepDuration)
        .OnComplete([self, space] {
            engine::Node* row = self.Get();
            if (!row) return;
            const glm::vec3 p = row->Position();
            // Float noise at the tween's end must not cost a whole spacing.
            const float steps = p.x / space + (p.x < 0.0f ? -1e-4f : 1e-4f);
            // At spacing 3.5, an end at 6.99999 is just under 2 steps; the nudge makes it truncate
            // to 2, so the row rests at 7 and not at 3.5.
            row->SetPosition({space * std::trunc(steps), p.y, p.z});
        });
}

}  // namespace TarnGame
