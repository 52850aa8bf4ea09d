#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/TarnScriptableObject.h"

namespace TarnGame {

class RecordReader;

// The interface sprites, by name, in the arrays the screens read by position.
struct DisplayUISprite {
    std::vector<std::string> mySprites;
    std::vector<std::string> CongratulationViewArray;
    std::vector<std::string> halfWeaponSprites;
    // 0 opponent bar background, 1 opponent fill, 2 player bar background, 3 player fill.
    std::vector<std::string> bloodSprites;
    // One portrait per unit, at the unit's position in the unit table.
    std::vector<std::string> playerSprites;
    std::vector<std::string> playerWeaponSprites;
    std::vector<std::string> playerEquipSprites;

    void Read(const RecordReader& reader);
};

// The data asset of interface sprites.
class ArcheryGameData : public TarnScriptableObject {
public:
    static std::shared_ptr<ArcheryGameData> Instance;
    // The atlas the sprite arrays name their sprites in ("Sprites/Battle/" + name).
    static constexpr const char* kSpriteAtlas = "Sprites/Battle/";

    DisplayUISprite UISpriteArray;

    // Publishes the asset; with the game data loaded before it, reports sprite arrays
    // too short for the positions the screens read.
    void Init() override;
    void Read(const nlohmann::json& root, const std::string& file) override;
};

}  // namespace TarnGame
