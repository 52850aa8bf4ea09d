/*
 * Lays out every skeleton it can load from a folder as a grid of labelled figures, one cell for
 * each skin shown, and steps each through its animations. Start gathers the list first, because
 * the grid's shape depends on the total, then builds the cells and fits the camera round them.
 * After that Update works on the stored cells alone, moving each on by its own clock.
 */
#include "app/viewer/SkeletonViewer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "skeleton/Animation.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"

namespace app {
namespace {
// The strip at the bottom of a cell kept for its label, in the same units as the cell size.
constexpr float kLabelHeight = 0.35f;
constexpr float kMargin = 0.15f;

// Skins the skeleton lacks are dropped. The list is never empty, so a skeleton with none of the
// wanted skins still gets one cell, in "default".
std::vector<std::string> SkinsToShow(const skeleton::SkeletonData& data, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const std::string& skin : wanted)
        if (data.FindSkin(skin)) out.push_back(skin);
    if (out.empty()) out.push_back("default");
    return out;
}
}  // namespace

std::vector<std::string> SkeletonViewer::FindSkeletons() const {
    namespace fs = std::filesystem;
    const fs::path root = engine::Resources::Get().AssetsDir() / "Resources";
    std::vector<std::string> paths;
    // With the error code a missing folder ends the loop at once and gives an empty list instead
    // of an exception.
    std::error_code error;
    for (fs::recursive_directory_iterator it(root / folder_, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Turned into a resource path, relative to Resources and without extension:
        // Resources/units/a.json becomes "units/a".
        fs::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // Directory order is unspecified; sorting gives each skeleton the same cell on every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void SkeletonViewer::Start() {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const std::string& path : FindSkeletons()) {
        auto data = engine::Resources::Get().Load<skeleton::SkeletonData>(path);
        if (!data) {
            engine::Log::Error("SkeletonViewer: cannot load " + path);
            continue;
        }
        for (const std::string& skin : SkinsToShow(*data, skins_)) shown.emplace_back(path, skin);
    }
    const float aspect = 16.0f / 9.0f;
    const int count = static_cast<int>(shown.size());
    // Picks the columns that bring the whole grid near 16:9. For 20 cells of 2 by 2 the root of
    // 35.6 is 5.96, so 6 columns. At least one is kept even for an empty list, as the cell
    // positions divide by this.
    columnCount_ = columns_ > 0 ? columns_
                                : std::max(1, static_cast<int>(std::ceil(std::sqrt(count * aspect * cellHeight_ / cellWidth_))));
    cells_.reserve(shown.size());
    for (int i = 0; i < count; ++i) AddCell(shown[i].first, shown[i].second, i);
    FrameCamera();
}

// Cells fill row by row, downwards: with 6 columns index 7 lands in column 1, row 1. A cell's
// origin is its centre, and the figure and label are placed relative to it.
void SkeletonViewer::AddCell(const std::string& path, const std::string& skin, int index) {
    const int column = index % columnCount_;
    const int row = index / columnCount_;
    engine::Node* cellNode = engine::Node::Create(path, GetNode());
    cellNode->SetLocalPosition({column * cellWidth_, -row * cellHeight_, 0.0f});

    engine::Node* figure = engine::Node::Create("Skeleton", cellNode);
    figure->AddComponent<engine::MeshRenderer>();
    auto* animation = figure->AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonDataPath(path);
    animation->SetInitialSkinName(skin);
    animation->Initialize(true);

    Cell cell;
    // A path without a slash is kept whole: rfind then gives npos, and adding 1 wraps to 0.
    const std::string name = path.substr(path.rfind('/') + 1);
    cell.label = skin == "default" ? name : name + " [" + skin + "]";
    if (const skeleton::SkeletonData* data = animation->Valid() ? &animation->GetSkeleton()->Data() : nullptr)
        for (const auto& anim : data->animations) cell.animations.push_back(anim->name);
    // Starting at the cell's index spreads neighbouring cells over different animations. The empty
    // check also avoids a modulo by zero.
    cell.current = cell.animations.empty() ? 0 : static_cast<std::size_t>(index) % cell.animations.size();

    // Big figures (the bases) are shrunk to their cell; the rest keep the game's scale.
    animation->Pose();
    // The vertices measured below come from this mesh, so it must be filled from the pose first.
    animation->FillMesh();
    // The box starts inside out. If there are no vertices, maxX stays below minX, and the figure
    // keeps scale 1 at the cell's centre.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const engine::MeshVertex& v : figure->GetComponent<engine::MeshRenderer>()->Vertices()) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    float scale = 1.0f;
    if (maxX > minX) {
        const float room = cellHeight_ - kLabelHeight - 2 * kMargin;
        // The tighter direction decides, and small figures are never enlarged. In a 2 by 2 cell
        // 1.7 by 1.35 is free, so a figure 3.4 by 1.8 gets the smaller of 0.5 and 0.75.
        scale = std::min({1.0f, (cellWidth_ - 2 * kMargin) / (maxX - minX), room / (maxY - minY)});
        const float centre = (minX + maxX) * 0.5f * scale;
        // Centres the figure across the cell and rests its lowest point just above the label
        // strip, whatever the skeleton's own origin is.
        figure->SetLocalPosition({-centre, -cellHeight_ * 0.5f + kLabelHeight + kMargin - minY * scale, 0.0f});
    }
    figure->SetLocalScale({scale, scale, 1.0f});

    engine::Node* labelNode = engine::Node::Create("Label", cellNode);
    labelNode->SetLocalPosition({0.0f, -cellHeight_ * 0.5f + kLabelHeight * 0.5f, 0.0f});
    auto* text = labelNode->AddComponent<engine::TextRenderer>();
    text->SetFontSize(11);
    text->SetPixelsPerUnit(72.0f);
    text->SetColor({0.12f, 0.11f, 0.17f, 1.0f});
    cell.animation = animation;
    cell.text = text;
    cells_.push_back(std::move(cell));
    // The local cell has been moved from, so the stored one is played.
    Play(cells_.back());
}

void SkeletonViewer::Play(Cell& cell) {
    cell.elapsed = 0.0f;
    skeleton::SkeletonAnimation* animation = cell.animation.Get();
    if (!animation || cell.animations.empty()) {
        if (cell.text) cell.text->SetText(cell.label);
        return;
    }
    const std::string& name = cell.animations[cell.current];
    animation->SetAnimation(name, true);
    if (cell.text) cell.text->SetText(cell.label + "  " + name);
}

void SkeletonViewer::Update() {
    const float delta = engine::Time::DeltaTime();
    for (Cell& cell : cells_) {
        skeleton::SkeletonAnimation* animation = cell.animation.Get();
        if (!animation || cell.animations.empty()) continue;
        cell.elapsed += delta;
        // Short animations play a few times over, so every one is seen moving.
        const float duration = animation->CurrentDuration();
        // Rounds up to whole plays: 0.8 seconds with a minimum of 3 gives 4 plays, 3.2 seconds. An
        // animation longer than the minimum plays once. The 0.01 keeps a zero duration out of the
        // division.
        const float shown = duration * std::max(1.0f, std::ceil(minSeconds_ / std::max(duration, 0.01f)));
        if (cell.elapsed < shown) continue;
        cell.current = (cell.current + 1) % cell.animations.size();
        Play(cell);
    }
}

void SkeletonViewer::FrameCamera() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || cells_.empty()) return;
    // Rounds up, so a part-filled last row counts: 20 cells in 6 columns make 4 rows.
    const int rows = static_cast<int>((cells_.size() + columnCount_ - 1) / columnCount_);
    const float width = columnCount_ * cellWidth_;
    const float height = rows * cellHeight_;
    const glm::vec3 origin = GetNode()->Position();
    // Positions are cell centres, so the middle of the grid lies half a grid less half a cell from
    // the first one: 3 columns of width 2 give an offset of 2. The camera's depth is kept.
    camera->GetNode()->SetPosition({origin.x + (width - cellWidth_) * 0.5f, origin.y - (height - cellHeight_) * 0.5f,
                                         camera->GetNode()->Position().z});
    // The size is half the visible height, taken from the grid's height or from the height its
    // width needs at this aspect, whichever is larger, so both fit.
    camera->SetOrthographicSize(std::max(height, width / camera->Aspect()) * 0.5f);
}

void SkeletonViewer::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    // Here and below the member's present value is passed as the fallback, so the defaults stay in
    // one place.
    folder_ = reader.Get<std::string>(fields, "folder", folder_);
    skins_ = reader.Get<std::vector<std::string>>(fields, "skins", skins_);
    cellWidth_ = reader.Get<float>(fields, "cellWidth", cellWidth_);
    cellHeight_ = reader.Get<float>(fields, "cellHeight", cellHeight_);
    columns_ = reader.Get<int>(fields, "columns", columns_);
    minSeconds_ = reader.Get<float>(fields, "minSeconds", minSeconds_);
}

void RegisterViewerComponents() { engine::ComponentRegistry::Register<SkeletonViewer>("SkeletonViewer"); }

}  // namespace app
