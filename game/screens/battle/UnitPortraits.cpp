/*
 * Makes round badge portraits of units and keeps them in one shared sheet of fixed cells.
 * UnitPortraits::For looks a unit up by id and skin; on a miss DrawOne paints badge and figure
 * onto an off-screen target, reads the cell back into the sheet and cuts it round. The target is
 * laid out like the sheet, so one cell rectangle serves both. The cache belongs to one render
 * module and is emptied when another one appears.
 */
#include "game/screens/battle/UnitPortraits.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "game/battle/CharacterLoader.h"
#include "game/data/CharacterData.h"
#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonMesh.h"

namespace TarnGame {
namespace {

constexpr int kCell = 128;
// Whole cells only: a screen of 1280 by 720 would give 10 columns and 5 rows, so 50 portraits.
constexpr int kColumns = engine::Screen::kWidth / kCell;
constexpr int kRows = engine::Screen::kHeight / kCell;
constexpr const char* kBadge = "Sprites/BattleUI/BadgePlayer";
// The share of a unit's height the picture shows, from the top of its head.
constexpr float kFrameShare = 0.58f;
// The picture's width and height on the badge, in pixels.
constexpr float kFramePixels = 112.0f;

// The skin is the one last drawn, or last attempted; a different skin makes the entry stale.
struct Portrait {
    std::string skin;
    int cell = 0;
    std::shared_ptr<engine::Sprite> sprite;  // null when the unit could not be drawn
};

// The display pointer serves only to notice a change of render module. Cells are handed out in
// rising order and aren't returned until Clear.
struct Cache {
    const engine::RenderModule* display = nullptr;
    std::shared_ptr<engine::Texture> sheet;
    std::map<std::string, Portrait, std::less<>> portraits;
    int nextCell = 0;
};

// One cache for the whole process, built on first use.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The skeleton and idle animation named by the unit's template.
struct Figure {
    std::string skeleton;
    std::string animation;
};

// Searches depth first, a node's own components before its children. The first SkeletonAnimation
// on a node decides for that node: if it names no skeleton, the node's children aren't searched,
// though the caller goes on with its siblings.
bool FindFigure(const nlohmann::json& node, Figure& figure) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const nlohmann::json& component : *components)
            if (component.value("type", "") == "SkeletonAnimation") {
                figure.skeleton = component.value("skeletonData", "");
                figure.animation = component.value("animationName", "");
                return !figure.skeleton.empty();
            }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (FindFigure(child, figure)) return true;
    return false;
}

// Draws the unit's head and shoulders centred on `centre` (logical pixels); false when
// its skeleton can't be found.
bool DrawFigure(engine::DrawContext& context, const CharacterData& unit, glm::vec2 centre) {
    engine::Resources& resources = engine::Resources::Get();
    auto unitTemplate = resources.Load<engine::NodeTemplate>(CharacterLoader::kUnitTemplateFolder + unit.resourceFileName);
    Figure figure;
    if (!unitTemplate || !FindFigure(unitTemplate->Root(), figure)) return false;
    auto data = resources.Load<skeleton::SkeletonData>(figure.skeleton);
    if (!data) return false;
    skeleton::Skeleton pose(data);
    // The order matters: the skin and setup pose give the base, the first frame of the idle
    // animation is laid over it, and the world transforms are then computed from the result for
    // the mesh. Without an idle animation the setup pose is drawn.
    pose.SetSkin(unit.LevelSkin());
    pose.SetToSetupPose();
    if (const skeleton::Animation* idle = data->FindAnimation(figure.animation)) idle->Apply(pose, 0.0f);
    pose.UpdateWorldTransform();
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    skeleton::AppendSkeletonMesh(pose, skeleton::MeshTint{}, vertices, indices);
    if (vertices.empty()) return false;
    // Starting from the opposite extremes lets the first vertex set both corners.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const engine::MeshVertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const float frame = (high.y - low.y) * kFrameShare;
    // Centred on what stands in the frame, not on a weapon held out at the side.
    float left = high.x, right = low.x;
    for (const engine::MeshVertex& v : vertices)
        if (v.position.y >= high.y - frame) left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    // The picture is square. A figure 200 high has a frame of 116; a framed width of 100 gives 85,
    // so the side stays 116, while a width of 160 gives 136, which wins and zooms out. Up to 15
    // percent of a wide figure's width may fall outside.
    const float side = std::max(frame, (right - left) * 0.85f);
    // Shifting the centre up by 4 percent of the side leaves room over the head: its top lies 0.46
    // * 112, about 51.5 pixels, above the badge's centre.
    const glm::vec2 middle((left + right) * 0.5f, high.y - side * 0.5f + side * 0.04f);
    const float scale = kFramePixels / side;
    // Read from right to left: the chosen middle goes to the origin, is scaled to badge pixels and
    // then moved to the cell's centre.
    const glm::mat4 toScreen = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)),
                                          glm::vec3(scale, scale, 1.0f)) *
                               glm::translate(glm::mat4(1.0f), glm::vec3(-middle, 0.0f));
    std::shared_ptr<engine::Texture> texture;
    if (!data->image.empty()) texture = resources.Load<engine::Texture>(data->image);
    context.DrawMesh(texture.get(), toScreen, vertices, indices);
    return true;
}

// Cuts a cell to its round badge, with a one-pixel soft edge.
void CutRound(engine::Texture& sheet, const engine::RectInt& cell) {
    // One pixel less than half the cell, 63, so the soft edge ends inside the cell.
    const float radius = kCell * 0.5f - 1.0f;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Distances are taken from pixel centres, hence the half pixel.
            const float dx = x + 0.5f - kCell * 0.5f, dy = y + 0.5f - kCell * 0.5f;
            // Full up to a distance of 62.5, half at 63 and zero from 63.5 on.
            const float inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = sheet.Pixels() + (cell.y + y) * sheet.Pitch() + (cell.x + x) * 4;
            // Only the fourth byte, alpha, is scaled; the colour bytes stay as drawn.
            p[3] = static_cast<std::uint8_t>(p[3] * inside);
        }
    sheet.MarkDirty();
}

// Cells fill row by row from the top left: with 10 columns, cell 13 starts at (384, 128).
engine::RectInt CellRect(int cell) { return {(cell % kColumns) * kCell, (cell / kColumns) * kCell, kCell, kCell}; }

// Draws one unit's badge and figure into its cell of the sheet; null when its
// skeleton can't be read or the display can't draw off screen.
std::shared_ptr<engine::Sprite> DrawOne(engine::Texture& sheet, const std::shared_ptr<engine::Texture>& owner,
                                        engine::RenderModule& display, const CharacterData& unit, int cell) {
    SDL_Renderer* renderer = display.GetDisplay().Renderer();
    auto badge = engine::Resources::Get().Load<engine::Sprite>(kBadge);
    if (!renderer || !badge) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            engine::Screen::kWidth, engine::Screen::kHeight);
    if (!target) {
        engine::Log::Warning(std::string("unit portraits: no drawing target: ") + SDL_GetError());
        return nullptr;
    }
    // Remembered because a portrait may be asked for while something else is being drawn; it is
    // set again on every path below.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // A new target's contents are undefined, so it is cleared to fully transparent first.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const engine::RectInt rect = CellRect(cell);
    // The cell rectangle counts rows from the top, while drawing counts from the bottom, so y is
    // flipped: at a height of 720, a cell at y 128 has its centre at 528.
    const glm::vec2 centre(rect.x + kCell * 0.5f, static_cast<float>(engine::Screen::kHeight) - rect.y - kCell * 0.5f);
    bool drew = false;
    {
        // The inner block ends the drawing context before the target it draws to is destroyed.
        engine::DrawContext context(renderer);
        // Scales the badge to the cell's width: at 100 pixels per unit and 64 pixels wide it
        // measures 0.64 units, and a factor of 200 makes it 128.
        context.DrawSprite(*badge, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)),
                                              glm::vec3(badge->PixelsPerUnit() * kCell / badge->PixelSize().x)),
                           glm::vec4(1.0f));
        // A unit whose skeleton cannot be read gets no portrait; the drawing target
        // is still given back below.
        try {
            drew = DrawFigure(context, unit, centre);
        } catch (const std::exception& e) {
            engine::Log::Error("unit portraits: no portrait of unit " + unit.Id + ": " + e.what());
        }
        // Pending draws must reach the target before its pixels are read.
        context.Flush();
    }
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    // Reads from the current render target, so it must precede the restore below. The sheet's
    // pitch as row length puts the pixels straight into this cell and leaves the neighbours alone.
    // A failed figure skips the read, so the sheet stays as it was.
    const bool read = drew && SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32,
                                                   sheet.Pixels() + rect.y * sheet.Pitch() + rect.x * 4,
                                                   sheet.Pitch()) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(target);
    if (drew && !read) engine::Log::Warning(std::string("unit portraits: the drawing can't be read back: ") + SDL_GetError());
    if (!read) return nullptr;
    CutRound(sheet, rect);
    return std::make_shared<engine::Sprite>(owner, rect, glm::vec2(0.5f), engine::Sprite::kDefaultPixelsPerUnit,
                                            "Portrait" + unit.Id);
}

}  // namespace

// Returns null without a render module, with a full sheet, or for a unit that couldn't be drawn.
// The caller must be ready for that.
std::shared_ptr<engine::Sprite> UnitPortraits::For(const CharacterData& unit) {
    engine::RenderModule* display = engine::RenderModule::TryGet();
    if (!display) return nullptr;
    Cache& cache = TheCache();
    if (cache.display != display) {
        // Clear also resets the display pointer, so the new one is stored after it.
        Clear();
        cache.display = display;
        cache.sheet = std::make_shared<engine::Texture>(engine::Screen::kWidth, engine::Screen::kHeight);
    }
    auto found = cache.portraits.find(unit.Id);
    // A null sprite is returned from the cache as well, so a unit that failed isn't drawn again on
    // each call.
    if (found != cache.portraits.end() && found->second.skin == unit.LevelSkin()) return found->second.sprite;
    if (found == cache.portraits.end()) {
        // Nothing is evicted: once the cells run out, new units get no portrait, while known ones
        // keep theirs.
        if (cache.nextCell >= kColumns * kRows) return nullptr;
        found = cache.portraits.emplace(unit.Id, Portrait{{}, cache.nextCell++, nullptr}).first;
    }
    Portrait& portrait = found->second;
    // Recorded before drawing, so even a failure counts as done for this skin. A changed skin is
    // redrawn into the same cell, over the old picture.
    portrait.skin = unit.LevelSkin();
    portrait.sprite = DrawOne(*cache.sheet, cache.sheet, *display, unit, portrait.cell);
    return portrait.sprite;
}

// Forgets every portrait and starts again at cell 0; the next For call builds a new sheet.
void UnitPortraits::Clear() {
    Cache& cache = TheCache();
    cache.display = nullptr;
    cache.sheet.reset();
    cache.portraits.clear();
    cache.nextCell = 0;
}

}  // namespace TarnGame
