/*
 * Fills the combat records field by field from table rows, each Read matching the keys of one
 * record type. Nothing is computed or checked across fields here, so scripts and id references
 * stay as the raw text or numbers of the table. The keys are part of the data format: renaming a
 * member is harmless, but changing the quoted name means changing the tables too.
 */
#include "game/data/CombatRecords.h"

#include "game/data/RecordReader.h"

namespace TarnGame::StrategyGameKit {

void AttackData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    // The third argument is the last enumerator of AttackType, not the member's default, which is
    // NormalAttack. The other enums declared with these records follow the same pattern, so look
    // at these calls when one of them grows.
    reader.Read("attackType", attackType, AttackType::PassiveAttack);
    reader.Read("propType", propType, PropType::DamageBox);
    reader.Read("startActive", startActive);
    reader.Read("name", name);
    reader.Read("description", description);
    reader.Read("skillDescription", skillDescription);
    reader.Read("icon", icon);
    reader.Read("animation", animation);
    reader.Read("length", length);
    // Kept as one string; splitting it at the separators is left to the code that runs the attack.
    reader.Read("segments", segments);
    reader.Read("CDMax", CDMax);
    reader.Read("isActive", isActive);
    reader.Read("targetType", targetType);
}

void DamageBoxData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("damageRate", damageRate);
    // The target and team types are read as plain integers, without the enum argument, because the
    // members are int32 values rather than enum members.
    reader.Read("attackTargetType", attackTargetType);
    reader.Read("attackTeamType", attackTeamType);
    reader.Read("attackCountType", attackCountType, AttackCountType::Range);
    reader.Read("boxType", boxType, BoxType::Square);
    reader.Read("offset", offset);
    reader.Read("boxSize", boxSize);
    reader.Read("effectId", effectId);
    reader.Read("particleOffsetType", particleOffsetType, OffsetType::World);
    reader.Read("particleOffset", particleOffset);
    reader.Read("effectDelayTime", effectDelayTime);
    reader.Read("delayTime", delayTime);
    reader.Read("duration", duration);
    reader.Read("parentShiftTime", parentShiftTime);
    reader.Read("parentShift", parentShift);
    reader.Read("canBlastUp", canBlastUp);
    reader.Read("blastUpHeigh", blastUpHeigh);
    reader.Read("targetShiftTime", targetShiftTime);
    reader.Read("targetShift", targetShift);
    reader.Read("targetHoldDuration", targetHoldDuration);
    reader.Read("targetEffectId", targetEffectId);
    reader.Read("buffId", buffId);
    reader.Read("toneName", toneName);
}

// Reads the authored values only. The working values at the end of the record, from `vector` to
// `velocity`, have no keys here and keep their zeros until a launch computes them.
void ProjectileData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("pathType", pathType, PathType::Parabola_AimTarget);
    reader.Read("attackTargetType", attackTargetType);
    reader.Read("attackTeamType", attackTeamType);
    reader.Read("rotateType", rotateType, RotateType::Random);
    reader.Read("passThroughType", passThroughType, PassThroughType::NoDamagePass);
    reader.Read("projectileOffset", projectileOffset);
    // The default shape is Circle here but Square in DamageBoxData, although both calls pass the
    // same third argument.
    reader.Read("boxType", boxType, BoxType::Square);
    reader.Read("projectileBoxSize", projectileBoxSize);
    reader.Read("particleOffset", particleOffset);
    reader.Read("degree", degree);
    reader.Read("delayTime", delayTime);
    reader.Read("distance", distance);
    reader.Read("speed", speed);
    reader.Read("resourcePath", resourcePath);
    reader.Read("damageLength", damageLength);
    reader.Read("damageBoxs", damageBoxs);
    reader.Read("toneName", toneName);
    reader.Read("parentShiftTime", parentShiftTime);
    reader.Read("parentShift", parentShift);
    reader.Read("gravityScale", gravityScale);
    reader.Read("rotationSpeed", rotationSpeed);
    reader.Read("remark", remark);
    reader.Read("recoil", recoil);
    reader.Read("recoilTime", recoilTime);
    reader.Read("groundRemain", groundRemain);
    reader.Read("flightSprite", flightSprite);
    reader.Read("restSprite", restSprite);
}

void BuffData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("buffType", buffType, BuffType::SlowDown);
    reader.Read("duration", duration);
    reader.Read("value", value);
    reader.Read("interval", interval);
    reader.Read("effectId", effectId);
    reader.Read("skillLevel", skillLevel);
}

// The minimum and maximum dodge distances are taken as they come; their order is not checked here.
void AIData::Read(const RecordReader& reader) {
    reader.Read("id", id);
    reader.Read("triggerTimes", triggerTimes);
    reader.Read("triggerChance", triggerChance);
    reader.Read("forward", forward);
    reader.Read("dodgeDistance_min", dodgeDistance_min);
    reader.Read("dodgeDistance_max", dodgeDistance_max);
    reader.Read("animationName", animationName);
}

}  // namespace TarnGame::StrategyGameKit
