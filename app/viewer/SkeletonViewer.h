#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextRenderer;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace app {

// A content tool: lays out every skeleton found under a resource folder in a
// grid, one cell per skeleton and shown skin, each playing its animations in
// turn under a label, and frames the main camera on the grid. Cells start at
// different animations, so one picture of the grid shows many of them.
//
// Template fields: "folder" (resource folder, default "Skeleton"), "skins" (the
// skins to show where a skeleton has them; "default" when it has none of them),
// "cellWidth", "cellHeight" (world units), "columns" (0: fit the screen's shape),
// "minSeconds" (looping animations play at least this long).
class SkeletonViewer : public engine::ComponentT<SkeletonViewer> {
public:
    struct Cell {
        std::string label;
        std::vector<std::string> animations;
        std::size_t current = 0;
        float elapsed = 0.0f;
        engine::Ref<skeleton::SkeletonAnimation> animation;
        engine::Ref<engine::TextRenderer> text;
    };

    const std::vector<Cell>& Cells() const { return cells_; }
    // Every skeleton resource path under the folder, sorted.
    std::vector<std::string> FindSkeletons() const;

    void Start() override;
    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

private:
    void AddCell(const std::string& path, const std::string& skin, int index);
    void Play(Cell& cell);
    void FrameCamera() const;

    std::string folder_ = "Skeleton";
    std::vector<std::string> skins_{"1", "enemy1", "cloth00", "bow00"};
    float cellWidth_ = 2.4f;
    float cellHeight_ = 2.4f;
    int columns_ = 0;
    float minSeconds_ = 1.6f;
    int columnCount_ = 1;
    std::vector<Cell> cells_;
};

void RegisterViewerComponents();

}  // namespace app
