#pragma once
// Written by tools/make_battle_templates.py from its table of shared names; edit
// them there. The nodes and paths of the generated templates and battle scene
// that the game looks up.
namespace TarnGame::TemplateNames {

// A unit's or the hero's canvas: health bar and (the hero's) draw gauge.
inline constexpr const char* kUnitCanvas = "Canvas";
// A base's canvas, under its sprite.
inline constexpr const char* kBaseCanvas = "Sprite/Canvas";
// A base's sprite.
inline constexpr const char* kBaseSprite = "Sprite";
// A unit's health bar, background and fill.
inline constexpr const char* kBloodBar = "Canvas/blooddown";
// The fill image of a unit's health bar.
inline constexpr const char* kBloodFill = "Canvas/blooddown/bloodup";
// The hero's draw gauge.
inline constexpr const char* kPowerGauge = "Canvas/strenghdown";
// The fill image of the hero's draw gauge.
inline constexpr const char* kPowerGaugeFill = "Canvas/strenghdown/strenghup";
// The node of a unit's skeleton, under its model.
inline constexpr const char* kSkeleton = "Skeleton";
// Where shots at a figure aim.
inline constexpr const char* kAimPoint = "AimPoint";
// A figure's front edge.
inline constexpr const char* kFrontPoint = "FrontPoint";
// A figure's back edge.
inline constexpr const char* kBackPoint = "BackPoint";
// A figure's shadow.
inline constexpr const char* kShadow = "Shadow";
// The hero's body skeleton, on his hip.
inline constexpr const char* kHeroBody = "Model/Leg/Body";
// The hero's bow skeleton.
inline constexpr const char* kHeroBow = "Model/Bow";
// The hero's bow arm.
inline constexpr const char* kHeroArmFront = "Model/ArmFront";
// The tag (and name) of the scene node holding the two fields.
inline constexpr const char* kFieldsTag = "BGRoot";
// The scene node holding the far backgrounds.
inline constexpr const char* kFarBackgrounds = "BGRoot1";
// The main-mission field, child 0 of the fields.
inline constexpr const char* kMainField = "BG1";
// The endless field, child 1 of the fields.
inline constexpr const char* kEndlessField = "BG2";
// Endless mode's far background.
inline constexpr const char* kFarNight = "BG0";
// One of the main missions' far backgrounds.
inline constexpr const char* kFarMeadow = "BG1";
// The other.
inline constexpr const char* kFarForest = "BG2";
// The player's base in each field.
inline constexpr const char* kPlayerBase = "PlayerBase";
// The opponent's base in each field.
inline constexpr const char* kEnemyBase = "EnemyBase";

}  // namespace TarnGame::TemplateNames
