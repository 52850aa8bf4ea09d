/*
 * Turns a position in the interface sprite table into a path under kAtlas, loads it and gives it
 * to the image.
 */
#include "game/screens/home/MapSprites.h"

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/data/ArcheryGameData.h"

namespace TarnGame {

void MapSprites::Apply(engine::Image& image, std::size_t entry) {
    const ArcheryGameData* sprites = ArcheryGameData::Instance.get();
    // Positions count from 0, so kSelected, which is 5, needs a table of at least six entries.
    if (!sprites || entry >= sprites->UISpriteArray.mySprites.size()) {
        engine::Log::Warning("map: the interface sprite table has no entry " + std::to_string(entry));
        return;
    }
    auto sprite = engine::Resources::Get().Load<engine::Sprite>(kAtlas + sprites->UISpriteArray.mySprites[entry]);
    if (!sprite) {
        engine::Log::Warning("map: no sprite " + sprites->UISpriteArray.mySprites[entry]);
        return;
    }
    image.SetSprite(std::move(sprite));
}

}  // namespace TarnGame
