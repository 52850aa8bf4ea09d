#!/usr/bin/env python3
"""Generates the game tables (assets/Resources/Data/StrategyGameData.json and
ArcheryGameData.json) from the compact tables below, so that every balance number
is tuned in one place. Run it from anywhere; it writes next to the other assets.

    python3 tools/make_data_tables.py          # write both files
    python3 tools/make_data_tables.py --check  # exit 1 when the files are stale

Resource names (templates, skins, sprites, sounds) follow docs/content-names.md.
"""
import json
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "assets" / "Resources" / "Data"

# ---------------------------------------------------------------------------
# Enumerations (values as the game stores them)
MAGIC, GROUND, SKY, BUILDING, BASE = 0, 1, 2, 3, 4
TO_SKY, TO_GROUND, TO_BUILDING = 1, 2, 4
TEAMMATE, OPPONENT, SELF = 1, 2, 4
PARTICLE_DEATH, ANIM_DEATH, RAGDOLL = 0, 1, 2
ONE, RANGE = 0, 1
CIRCLE, SQUARE = 0, 1
NORMAL, SKILL, PASSIVE = 0, 1, 2
PROJECTILE, DAMAGEBOX = 0, 1
STRAIGHT_FREE, PARABOLA_FREE, STRAIGHT_AIM, PARABOLA_AIM = 0, 1, 2, 3
FREEZING, WITH_VELOCITY, SPINNING = 0, 1, 2
NOT_PASS, DAMAGE_PASS, NO_DAMAGE_PASS = 0, 1, 2
BUFF_RUSH, BUFF_CURE, BUFF_AWARD, BUFF_SKELETON, BUFF_ARMOR, BUFF_SLOW = 1, 4, 5, 6, 7, 9
DIAMOND, GOLD = 0, 1
ATTACK0, ATTACK1 = 3, 4  # animation states of the animation bridge
NO_EFFECT = -1
# Particle kinds
FX = dict(base_explode=0, blood=1, heart=2, flame=3, shell=4, dragon=5, bomb_feedback=6,
          broken_ice=7, fire=8, fire1=9, fire3=10, blew_up=11, mars=12, ice=13, flame_l=14, flame2=15)

# Every tone the tables name; the audio table must hold a clip for each.
TONES = {"hit_blade", "hit_blunt", "hit_heavy", "hit_arrow", "hit_magic", "shoot_bow",
         "throw_javelin", "shoot_crossbow", "shoot_ballista", "cast_fire", "cast_ice",
         "cast_dark", "cast_holy", "boom_small", "boom_big", "cannon_fire", "bomb_drop",
         "fire_breath", "summon", "roar", "death_man", "death_beast", "death_undead",
         "death_wood", "collapse"}

TOP_LEVEL = 10           # level numbers 1..10
VARIANT_LEVELS = 15      # opponent variants 01..15 of every unit
ENDLESS_STEPS = 5        # global value "113"

# ---------------------------------------------------------------------------
# The army. Stats are level-1 values; growth multiplies them per level number.
#  id, name, class, hp, attack, defence, walk, back, warn, warnSpeed, range1, range2,
#  energy, count, gap, targetType, attack1, attack2, ai, death, deathFx, deathTone,
#  unlock gold, unlock diamonds, unlock tickets
# The balance knobs, tuned with tools/unit_matrix.py (one-kind armies of equal energy
# against each other: every kind must win a match-up and lose one):
#  hp        how long the unit stands in the line; a tank's whole worth
#  attack    damage of each blow before the victim's defence (damage = 1 + attack / (1 + 0.01 defence))
#  defence   shaves incoming blows: 25 takes a fifth off, 45 nearly a third
#  walk/back speed forward and when backing off; warn/warnSpeed: how near an enemy
#            slows the unit to its wary pace, and that pace
#  range     distance to the target's front at which the unit swings or shoots; a melee
#            unit's range must stay inside its blow's reach (the box's offset plus half
#            its width) or it swings at the air
#  energy    the summon's price in battle energy: the first lever of a kind's worth,
#            since an army of it is budget / energy summons
#  count     units one summon brings (archers come in pairs, bats in threes)
#  targetType which classes it can hit (6 ground and buildings, 7 also fliers)
# The rolling log takes no blows, so its hit points and defence stand for nothing; its
# worth is its attack, its pace and its price against the seconds it rolls before it
# breaks (ROLLING_LOGS in tools/make_battle_templates.py).
UNITS = [
    ("100", "Swordsman", GROUND, 100, 12, 5, 1.2, 1.5, 4, 1.5, 0.9, 0.9, 10, 1, 0, 6, "1001", "-1", "-1", RAGDOLL, 1, "death_man", -1, -1, -1),
    ("101", "Javelin thrower", GROUND, 80, 14, 3, 1.1, 1.5, 7, 1.3, 6, 6, 12, 1, 0, 6, "1011", "-1", "2", RAGDOLL, 1, "death_man", 200, -1, 2),
    ("102", "Shieldbearer", GROUND, 300, 10, 25, 0.8, 1.0, 3, 0.9, 0.9, 0.9, 20, 1, 0, 6, "1021", "-1", "-1", RAGDOLL, 1, "death_man", 600, 30, -1),
    ("103", "Berserker", GROUND, 240, 26, 6, 1.4, 1.6, 5, 1.8, 1.0, 1.0, 22, 1, 0, 6, "1031", "1032", "3", RAGDOLL, 1, "roar", 900, 40, -1),
    ("104", "Fire-fork adept", MAGIC, 90, 14, 4, 0.9, 1.2, 8, 1.0, 7, 7, 40, 1, 0, 7, "1041", "-1", "2", RAGDOLL, 1, "death_man", 1500, 60, -1),
    ("105", "Ogre", GROUND, 640, 40, 15, 0.7, 0.8, 4, 0.9, 1.4, 1.4, 40, 1, 0, 6, "1051", "-1", "-1", RAGDOLL, 1, "death_beast", 2400, 90, -1),
    ("106", "Archer", GROUND, 85, 16, 3, 1.1, 1.5, 9, 1.2, 8, 8, 24, 2, 0.6, 7, "1061", "-1", "2", RAGDOLL, 1, "death_man", 300, -1, 3),
    ("107", "Necromancer", MAGIC, 110, 20, 5, 0.9, 1.2, 7.5, 1.0, 6.5, 6.5, 35, 1, 0, 7, "1071", "1072", "-1", RAGDOLL, 1, "death_undead", 4500, 150, -1),
    ("108", "Ballista", BUILDING, 300, 45, 20, 0.5, 0.5, 11, 0.5, 10, 10, 40, 1, 0, 6, "1081", "-1", "-1", PARTICLE_DEATH, FX["blew_up"], "collapse", 3200, 120, -1),
    ("109", "Bat swarm", SKY, 70, 10, 2, 2.0, 2.0, 5, 2.4, 3.2, 3.2, 15, 3, 0.3, 6, "1091", "-1", "-1", ANIM_DEATH, 1, "death_beast", 1200, 50, -1),
    ("110", "Priest", MAGIC, 120, 8, 6, 0.9, 1.2, 5, 1.0, 2.8, 2.8, 30, 1, 0, 7, "1101", "-1", "2", RAGDOLL, 1, "death_man", 2800, 100, -1),
    ("111", "Rolling log", GROUND, 200, 30, 25, 2.5, 2.5, 2, 2.5, 0.6, 0.6, 45, 1, 0, 6, "1111", "-1", "-1", PARTICLE_DEATH, FX["shell"], "death_wood", 4000, 140, -1),
    ("112", "Crossbowman", GROUND, 100, 28, 6, 1.0, 1.3, 9.5, 1.1, 8.5, 8.5, 22, 1, 0, 7, "1121", "-1", "2", RAGDOLL, 1, "death_man", 1800, 70, -1),
    ("113", "Cannon", BUILDING, 350, 60, 18, 0.4, 0.4, 12, 0.4, 11, 11, 55, 1, 0, 6, "1131", "-1", "-1", PARTICLE_DEATH, FX["blew_up"], "collapse", 5000, 170, -1),
    ("114", "Frost witch", MAGIC, 130, 24, 6, 0.9, 1.2, 7.5, 1.0, 6.5, 5, 45, 1, 0, 7, "1141", "1142", "2", RAGDOLL, 1, "death_man", 3600, 130, -1),
    ("115", "Stone golem", GROUND, 1200, 50, 45, 0.5, 0.6, 3, 0.6, 1.3, 1.3, 70, 1, 0, 6, "1151", "1152", "-1", ANIM_DEATH, 1, "collapse", 6000, 200, -1),
    ("116", "Gryphon bomber", SKY, 220, 45, 10, 1.6, 1.8, 5, 1.6, 4, 4, 60, 1, 0, 6, "1161", "-1", "-1", ANIM_DEATH, 1, "death_beast", 7000, 240, -1),
    ("117", "Drake", SKY, 900, 70, 25, 1.0, 1.2, 6, 1.1, 4.5, 4.5, 100, 1, 0, 7, "1171", "-1", "-1", ANIM_DEATH, 1, "roar", 10000, 400, -1),
    ("998", "The keep", BASE, 1500, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, "-1", "-1", "-1", PARTICLE_DEATH, FX["base_explode"], "collapse", -1, -1, -1),
    ("999", "Skeleton", GROUND, 60, 8, 2, 1.2, 1.5, 4, 1.4, 0.9, 0.9, 0, 1, 0, 6, "9991", "-1", "-1", RAGDOLL, 1, "death_undead", -1, -1, -1),
]
GROWTH_PER_LEVEL = 0.22     # +22 % attack, defence and hit points per level number: what an upgrade is worth
KEEP_GROWTH = 0.25          # the keep gains hit points only
UPGRADE_GOLD = 0.4          # upgrade gold = factor x unit price x (level number - 1) ^ 1.5


def skin_tier(level_number):
    """Skins change every three levels: 1-3 -> 1, 4-6 -> 2, 7-9 -> 3, 10+ -> 4."""
    return min(4, (level_number - 1) // 3 + 1)


def grow_rows(u):
    uid, hp, atk, dfn = u[0], u[3], u[4], u[5]
    base_price = max(150, u[22] if u[22] > 0 else 150)
    rows = []
    for n in range(2, TOP_LEVEL + 1):
        f = 1 + GROWTH_PER_LEVEL * (n - 1)
        if uid == "998":
            stats = (0, dfn, hp * (1 + KEEP_GROWTH * (n - 1)))
        else:
            stats = (atk * f, dfn * f, hp * f)
        gold = int(round(UPGRADE_GOLD * base_price * (n - 1) ** 1.5 / 10.0)) * 10
        rows.append({
            "objectType": 1, "adsNeed": 1 if n <= 3 else -1, "privateAds": False, "adsFinished": 0,
            "goldNeed": gold, "diamondNeed": (n - 4) * 10 if n >= 6 else -1,
            "characterId": uid, "level": "%03d" % n,
            "attack": round(stats[0], 1), "defence": round(stats[1], 1), "hp": round(stats[2]),
            "skeletonName": "default" if uid == "999" else str(skin_tier(n)),
        })
    return rows


def roster_place(u):
    """The roster shows the units from the owned ones to the dearest unlock, so the
    next unit to save for is always the next one along."""
    order = sorted(range(len(UNITS)), key=lambda i: (UNITS[i][0] in ("998", "999"), max(UNITS[i][22], 0), i))
    return order.index(UNITS.index(u))


def unit_record(u, sort_id):
    (uid, name, cls, hp, atk, dfn, walk, back, warn, warn_speed, r1, r2, mp, count, gap, target,
     a1, a2, ai, death, death_fx, tone, gold, diamond, ads) = u
    owned = uid in ("100", "998", "999")
    return {
        "objectType": 0, "adsNeed": ads, "privateAds": False, "adsFinished": 0,
        "goldNeed": gold, "diamondNeed": diamond,
        "Id": uid, "name": name, "describe": name, "count": count, "bornGap": gap,
        "selfType": cls, "targetType": target, "attackTargetType": "",
        "attack": atk, "defence": dfn, "hp": hp,
        "speed_forward": walk, "speed_back": back, "warningDistance": warn, "speed_warning": warn_speed,
        "warningAnim": "", "attackDistance_1": r1, "attackDistance_2": r2,
        "resourceFileName": "Unit" + uid, "growUpId": "", "attackId_1": a1, "attackAnim_1": "",
        "attackId_2": a2, "attackAnim_2": "", "mpConsume": mp, "AIBehaviorId": ai,
        "deathType": death, "Mass": 1, "DeathAction": death_fx, "deathTone": tone,
        "growList": grow_rows(u), "level": 0, "unlock": owned,
        "isMianViewDisplay": uid not in ("998", "999"), "MainViewSortId": sort_id,
    }


# ---------------------------------------------------------------------------
# Attacks: id, type, propType, startActive, animation, segments, cool-down, targetType
ATTACKS = [
    ("1001", NORMAL, DAMAGEBOX, False, ATTACK0, "10011", 1.2, 6),
    ("1011", NORMAL, PROJECTILE, False, ATTACK0, "10111", 2.0, 6),
    ("1021", NORMAL, DAMAGEBOX, False, ATTACK0, "10211", 1.6, 6),
    ("1031", NORMAL, DAMAGEBOX, False, ATTACK0, "10311", 1.0, 6),
    ("1032", PASSIVE, DAMAGEBOX, False, ATTACK0, "10321", 0, 7),
    ("1041", NORMAL, PROJECTILE, False, ATTACK0, "10411", 3.0, 7),
    ("1051", NORMAL, DAMAGEBOX, False, ATTACK0, "10511", 2.4, 6),
    ("1061", NORMAL, PROJECTILE, False, ATTACK0, "10611", 1.8, 7),
    ("1071", NORMAL, PROJECTILE, False, ATTACK0, "10711", 2.2, 7),
    ("1072", SKILL, DAMAGEBOX, True, ATTACK1, "10721", 10.0, 6),
    ("1081", NORMAL, PROJECTILE, False, ATTACK0, "10811", 3.5, 6),
    ("1091", NORMAL, DAMAGEBOX, False, ATTACK0, "10911", 0.9, 6),
    ("1101", NORMAL, DAMAGEBOX, False, ATTACK0, "11011|11012", 3.0, 7),
    ("1111", NORMAL, DAMAGEBOX, False, ATTACK0, "11111", 0.8, 6),
    ("1121", NORMAL, PROJECTILE, False, ATTACK0, "11211", 2.2, 7),
    ("1131", NORMAL, PROJECTILE, False, ATTACK0, "11311", 4.0, 6),
    ("1141", NORMAL, PROJECTILE, False, ATTACK0, "11411", 2.4, 7),
    ("1142", SKILL, DAMAGEBOX, True, ATTACK1, "11421", 8.0, 7),
    ("1151", NORMAL, DAMAGEBOX, False, ATTACK0, "11511", 2.6, 6),
    ("1152", PASSIVE, DAMAGEBOX, False, ATTACK0, "11521", 0, 7),
    ("1161", NORMAL, PROJECTILE, False, ATTACK0, "11611", 3.0, 6),
    ("1171", NORMAL, DAMAGEBOX, False, ATTACK0, "11711|11712|11713", 3.5, 7),
    ("9991", NORMAL, DAMAGEBOX, False, ATTACK0, "99911", 1.2, 6),
    ("50001", NORMAL, PROJECTILE, False, ATTACK0, "500011", 0, 7),  # the hero's shot
]

# Damage boxes: id, count, shape, offset, size, duration, delay, team, targets,
#   push-back distance, hold, effect, target effect, buffs, tone, fx delay
BOXES = [
    ("10011", ONE, SQUARE, (0.7, 0.6), (1.0, 1.2), 0.15, 0.25, OPPONENT, 6, 0, 0.2, NO_EFFECT, FX["blood"], "", "hit_blade", 0.25),
    ("10111", ONE, CIRCLE, (0, 0), (0.5, 0.5), 0.1, 0, OPPONENT, 7, 0, 0.2, NO_EFFECT, FX["blood"], "", "hit_arrow", 0),
    ("10211", ONE, SQUARE, (0.75, 0.6), (1.1, 1.2), 0.15, 0.3, OPPONENT, 6, 0.8, 0.3, NO_EFFECT, FX["blood"], "", "hit_blunt", 0.3),
    ("10311", ONE, SQUARE, (0.8, 0.6), (1.1, 1.2), 0.15, 0.2, OPPONENT, 6, 0, 0.2, NO_EFFECT, FX["blood"], "", "hit_blade", 0.2),
    ("10321", RANGE, CIRCLE, (0, 0.6), (1.0, 1.0), 0.1, 0, SELF, 7, 0, 0, NO_EFFECT, NO_EFFECT, "103211", "roar", 0),
    ("10411", RANGE, CIRCLE, (0, 0), (1.6, 1.6), 0.2, 0, OPPONENT, 7, 0.4, 0.3, FX["fire"], FX["fire1"], "", "boom_small", 0),
    ("10511", RANGE, SQUARE, (1.0, 0.8), (1.6, 1.6), 0.2, 0.45, OPPONENT, 6, 1.5, 0.5, FX["mars"], FX["blood"], "", "hit_heavy", 0.45),
    ("10611", ONE, CIRCLE, (0, 0), (0.5, 0.5), 0.1, 0, OPPONENT, 7, 0, 0.2, NO_EFFECT, FX["blood"], "", "hit_arrow", 0),
    ("10711", ONE, CIRCLE, (0, 0), (0.6, 0.6), 0.1, 0, OPPONENT, 7, 0, 0.2, NO_EFFECT, FX["heart"], "", "hit_magic", 0),
    ("10721", RANGE, CIRCLE, (0, 0.6), (1.0, 1.0), 0.1, 0.4, SELF, 7, 0, 0, NO_EFFECT, NO_EFFECT, "107211", "summon", 0.4),
    ("10811", RANGE, SQUARE, (0, 0), (0.6, 0.4), 0.1, 0, OPPONENT, 6, 0.5, 0.3, NO_EFFECT, FX["blood"], "", "hit_arrow", 0),
    ("10911", ONE, SQUARE, (0.5, -1.8), (1.0, 3.2), 0.15, 0.2, OPPONENT, 6, 0, 0.1, NO_EFFECT, FX["blood"], "", "hit_blade", 0.2),
    ("11011", RANGE, CIRCLE, (1.5, 0.6), (3.0, 3.0), 0.2, 0.4, OPPONENT, 7, 0, 0.1, FX["flame_l"], NO_EFFECT, "", "cast_holy", 0.4),
    ("11012", RANGE, CIRCLE, (-1.0, 0.6), (6.0, 6.0), 0.2, 0, TEAMMATE | SELF, 7, 0, 0, NO_EFFECT, NO_EFFECT, "110121", "", 0),
    ("11111", RANGE, SQUARE, (0.3, 0.4), (1.2, 1.0), 0.3, 0, OPPONENT, 6, 1.0, 0.4, NO_EFFECT, FX["blood"], "", "hit_heavy", 0),
    ("11211", ONE, CIRCLE, (0, 0), (0.5, 0.5), 0.1, 0, OPPONENT, 7, 0.2, 0.2, NO_EFFECT, FX["blood"], "", "hit_arrow", 0),
    ("11311", RANGE, CIRCLE, (0, 0), (2.5, 2.5), 0.2, 0, OPPONENT, 6, 1.0, 0.4, FX["fire3"], FX["blood"], "", "boom_big", 0),
    ("11411", ONE, CIRCLE, (0, 0), (0.6, 0.6), 0.1, 0, OPPONENT, 7, 0, 0.2, FX["broken_ice"], NO_EFFECT, "", "cast_ice", 0),
    ("11421", RANGE, CIRCLE, (2.5, 0.5), (3.0, 3.0), 0.3, 0.5, OPPONENT, 7, 0, 0.2, FX["ice"], NO_EFFECT, "114211", "cast_ice", 0.5),
    ("11511", RANGE, SQUARE, (1.0, 0.8), (1.6, 1.6), 0.2, 0.5, OPPONENT, 6, 1.2, 0.5, FX["mars"], FX["blood"], "", "hit_heavy", 0.5),
    ("11521", RANGE, CIRCLE, (0, 0.8), (1.2, 1.2), 0.1, 0, SELF, 7, 0, 0, NO_EFFECT, NO_EFFECT, "115211", "", 0),
    ("11611", RANGE, CIRCLE, (0, 0), (2.2, 2.2), 0.2, 0, OPPONENT, 6, 0.6, 0.3, FX["bomb_feedback"], FX["blood"], "116111", "boom_big", 0),
    ("11711", RANGE, CIRCLE, (1.8, -1.0), (2.0, 2.0), 0.2, 0.3, OPPONENT, 7, 0.3, 0.3, FX["dragon"], NO_EFFECT, "", "fire_breath", 0.3),
    ("11712", RANGE, CIRCLE, (2.8, -1.4), (2.2, 2.2), 0.2, 0.15, OPPONENT, 7, 0.3, 0.3, FX["flame"], NO_EFFECT, "", "", 0.15),
    ("11713", RANGE, CIRCLE, (3.8, -1.8), (2.4, 2.4), 0.2, 0.15, OPPONENT, 7, 0.3, 0.3, FX["flame2"], NO_EFFECT, "", "", 0.15),
    ("99911", ONE, SQUARE, (0.7, 0.6), (1.0, 1.2), 0.15, 0.25, OPPONENT, 6, 0, 0.2, NO_EFFECT, FX["blood"], "", "hit_blade", 0.25),
    ("500011", ONE, CIRCLE, (0, 0), (0.5, 0.5), 0.1, 0, OPPONENT, 7, 0.2, 0.2, NO_EFFECT, FX["blood"], "", "hit_arrow", 0),
]

# Projectiles: id, path, rotate, pass, offset, shape, size, speed, distance,
#   template, boxes, tone, gravity, spin, stays on the ground
PROJECTILES = [
    ("10111", STRAIGHT_AIM, WITH_VELOCITY, NOT_PASS, (0.3, 0), SQUARE, (0.7, 0.12), 12, 9, "Javelin", "10111", "throw_javelin", 0, 0, False),
    ("10411", PARABOLA_AIM, WITH_VELOCITY, NOT_PASS, (0.3, 0), CIRCLE, (0.5, 0.5), 0, 0, "Fireball", "10411", "cast_fire", 1, 0, False),
    ("10611", PARABOLA_AIM, WITH_VELOCITY, NOT_PASS, (0.3, 0), SQUARE, (0.6, 0.1), 0, 0, "Arrow", "10611", "shoot_bow", 1, 0, True),
    ("10711", STRAIGHT_AIM, WITH_VELOCITY, NOT_PASS, (0.2, 0), CIRCLE, (0.5, 0.5), 9, 9, "DarkBolt", "10711", "cast_dark", 0, 0, False),
    ("10811", STRAIGHT_AIM, WITH_VELOCITY, DAMAGE_PASS, (0.8, 0.4), SQUARE, (1.0, 0.15), 16, 12, "BallistaBolt", "10811", "shoot_ballista", 0, 0, False),
    ("11211", STRAIGHT_AIM, WITH_VELOCITY, NOT_PASS, (0.3, 0), SQUARE, (0.5, 0.1), 18, 10, "CrossbowBolt", "11211", "shoot_crossbow", 0, 0, False),
    ("11311", PARABOLA_AIM, SPINNING, NOT_PASS, (0.5, 0.3), CIRCLE, (0.5, 0.5), 0, 0, "CannonBall", "11311", "cannon_fire", 1, 180, False),
    ("11411", STRAIGHT_AIM, WITH_VELOCITY, NOT_PASS, (0.3, 0), CIRCLE, (0.5, 0.5), 10, 9, "IceShard", "11411", "cast_ice", 0, 0, False),
    ("11611", PARABOLA_AIM, SPINNING, NO_DAMAGE_PASS, (0, -0.3), CIRCLE, (0.5, 0.5), 0, 0, "Bomb", "11611", "bomb_drop", 1, 90, False),
    ("500011", PARABOLA_FREE, WITH_VELOCITY, NOT_PASS, (0.2, 0), SQUARE, (0.6, 0.1), 0, 0, "Arrow", "500011", "shoot_bow", 1, 0, True),
]

# Buffs: id, kind, duration, value, interval, effect
BUFFS = [
    ("103211", BUFF_RUSH, 9999, 1.0, 0, FX["mars"]),
    ("key", BUFF_AWARD, 9999, 0, 0, NO_EFFECT),
    ("107211", BUFF_SKELETON, 1.0, 0, 0, FX["heart"]),
    ("110121", BUFF_CURE, 4.0, 10, 1.0, NO_EFFECT),
    ("114211", BUFF_SLOW, 3.0, 40, 0, FX["ice"]),
    ("115211", BUFF_ARMOR, 99999, 0, 0, NO_EFFECT),
    ("116111", BUFF_SLOW, 2.0, 40, 0, NO_EFFECT),  # its value x 0.01 is everyone's slow-down rate
]

# Behaviour records: id, rolls per target, chance %, forward, dodge distance
AIS = [
    ("1", 0, 0, False, 0, 0),
    ("2", 1, 30, False, 0.8, 1.6),   # skirmishers step back after a shot
    ("3", 1, 40, True, 1.0, 2.0),    # berserkers lunge forward
]

# ---------------------------------------------------------------------------
# Opponent variants: every unit at levels 01..15, in the host's colours.
VARIANT_GROWTH = 0.15
DROP_TIERS = [(1, 4, "1"), (5, 8, "2"), (9, VARIANT_LEVELS, "3")]
DROP_PACKAGES = [
    ("1", [("1", GOLD, 5, 0.35), ("2", DIAMOND, 1, 0.03)]),
    ("2", [("1", GOLD, 10, 0.35), ("2", DIAMOND, 1, 0.05)]),
    ("3", [("1", GOLD, 20, 0.35), ("2", DIAMOND, 2, 0.06)]),
]


def variant_records():
    out = []
    for u in UNITS:
        uid, hp, atk, dfn, mp, ai = u[0], u[3], u[4], u[5], u[12], u[18]
        if uid == "998":
            continue
        for level in range(1, VARIANT_LEVELS + 1):
            f = 1 + VARIANT_GROWTH * (level - 1)
            pack = next(p for lo, hi, p in DROP_TIERS if lo <= level <= hi)
            out.append({
                "id": "%s%02d" % (uid, level), "characterId": uid,
                "attack": round(atk * f, 1), "defence": round(dfn * f, 1), "hp": round(hp * f),
                "aiId": ai, "skeletonName": "default" if uid == "999" else "enemy%d" % skin_tier(min(level, TOP_LEVEL)),
                "dropPackageId": pack, "dropChance": 0.2 if uid == "999" else 0.4,
                "mpProvide": max(2, int(round(mp * 0.7 + level))) if mp > 0 else 2,
            })
    return out


# ---------------------------------------------------------------------------
# The campaign: five chapters of seven stages. Each chapter brings new kinds.
CHAPTER_KINDS = {
    1: ["100", "101", "106", "102"],
    2: ["100", "101", "106", "102", "103", "109"],
    3: ["101", "102", "103", "109", "105", "112"],  # the fire-fork adept comes where briefed
    4: ["103", "104", "105", "112", "108", "110", "114", "111"],
    5: ["105", "108", "110", "111", "114", "113", "115", "116", "117", "107"],
}
# Kinds a stage introduces (they lead its script).
NEW_AT = {1: ["100"], 2: ["101"], 4: ["106"], 6: ["102"], 8: ["103"], 10: ["109"], 15: ["104"], 17: ["112"],
          19: ["105"], 22: ["108", "110"], 24: ["114"], 26: ["111"], 29: ["113", "115"], 31: ["116", "107"], 33: ["117"]}
TUTORIAL = {  # stage 1001 teaches: a few weak swordsmen and javelin throwers
    "init": [("10001", 4), ("10001", 6), ("10101", 6), ("10001", 5), ("10101", 6)],
    "loop": [("10001", 9), ("10101", 10)],
}


# The campaign's difficulty curve, tuned with tools/campaign.py (the player bot plays
# the campaign; docs/campaign.md shows the curve). s is the stage's place, 0 to 34.
# The opponents' variant level at each stage, a chapter to a row (its last stage, the
# chapter's test, is the seventh). A chapter that brings stronger kinds starts lower than
# the last one ended, so its first stages are a lesson and not a wall; the level rises
# within the chapter to its last stage. The stage before a last stage may dip a level
# where the kinds drawn there already make it a wall (1027, and 1035 itself at 2, since
# its boss income and dearest kinds make it the steepest stage even so).
STAGE_LEVELS = [
    1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 2, 2, 3,
    2, 2, 2, 2, 2, 2, 2,
    1, 1, 1, 1, 2, 1, 3,
    1, 2, 2, 2, 2, 3, 2,
]
# The host spends like a player: an opponent comes after a gap of its kind's energy over
# the host's income, so a stage of dearer kinds sends fewer of them.
HOST_INCOME = (2.2, 0.14, 21) # the host's energy per second: at the first stage, more per stage
                              # up to this stage's place; the later chapters rise by their
                              # levels and dearer kinds alone, or their walls outgrow any army
BOSS_INCOME = 1.15            # a chapter's last stage: the host's income times this
SPAWN_FLOOR = 2.2             # seconds between opponents at least
LOOP_GAP = 1.1                # the loop list's gaps against the opening's (>1: a breather)
BOSS_LOOP_GAP = 1.0           # the same for a chapter's last stage, which keeps the pressure on
OPENING = (5, 4)              # opening entries: base, plus one every this many stages
LOOP_ENTRIES = (4, 7, 6)      # loop entries: a stage, a chapter's last, plus one every this many stages
GOLD_AWARD = (120, 80)        # gold for a win: base, plus this much per stage: the later
                              # chapters' prices outgrow a slower rise
STATUE_HP = (400, 180, 200)   # the enemy base: base, per stage, extra on a chapter's last stage
INIT_ENERGY = (30, 2)         # energy at the start: base, plus this much per stage


def stage_level(s):
    return STAGE_LEVELS[s]


def introduced(kinds, s):
    """The chapter's kinds that stage s may send: a kind NEW_AT brings in comes from
    its own stage on, so it is met first where it leads the opening."""
    return [k for k in kinds if all(k not in new or at <= s + 1 for at, new in NEW_AT.items())]


def kind_energy(kind):
    return next(u[12] for u in UNITS if u[0] == kind)


def host_gap(income):
    """The seconds before an opponent of `kind`: its energy over the host's `income`."""
    return lambda kind: max(SPAWN_FLOOR, kind_energy(kind) / income)


def script(rng, kinds, level, entries, gap, lead=()):
    """`entries` opponents; each one's gap is gap(kind), give or take a fifth. A kind
    the stage brings in leads its opening a level below the rest: its first sight is a
    lesson, not a wall."""
    out = [("%s%02d" % (k, max(1, level - 1)), round(gap(k) * 0.8, 1)) for k in lead]
    while len(out) < entries:
        kind = rng.choice(kinds)
        out.append(("%s%02d" % (kind, level), round(gap(kind) * rng.uniform(0.8, 1.2), 1)))
    return out


# Kinds a stage's briefing names beyond those it brings in (NEW_AT): they close its
# opening, so the briefing never promises a unit the stage does not send.
BRIEFED = {2: ["102", "106"], 3: ["102", "106"], 4: ["102"], 9: ["109"], 10: ["106"], 11: ["102"],
           15: ["105", "112"], 16: ["104", "112"], 17: ["105"], 18: ["105"], 21: ["104", "112"],
           22: ["111", "114"], 25: ["108"], 29: ["116", "117"], 30: ["117"], 31: ["117"]}


def with_briefed(init, kinds, sent, level):
    """The opening with its last entries made the briefed kinds it lacks; the draws
    stay as they were, so the stages after it keep their scripts."""
    missing = [k for k in kinds if k not in sent]
    out = list(init)
    for i, kind in enumerate(missing, 1):
        out[-i] = ("%s%02d" % (kind, level), out[-i][1])
    return out


def opponent_list(entries):
    return [{"opponentId": o, "nextGap": g} for o, g in entries]


def preview(init, loop):
    seen = []
    for o, _ in init + loop:
        uid = o[:-2]
        if uid not in seen:
            seen.append(uid)
    return seen[:4]


def stage_records():
    rng = random.Random(20240611)
    stages = []
    for s in range(35):
        chapter, num = s // 7 + 1, s % 7 + 1
        sid = str(1001 + s)
        level = stage_level(s)
        if s == 0:
            init, loop = TUTORIAL["init"], TUTORIAL["loop"]
        else:
            kinds = introduced(CHAPTER_KINDS[chapter], s)
            boss = num == 7
            income = (HOST_INCOME[0] + HOST_INCOME[1] * min(s, HOST_INCOME[2])) * (BOSS_INCOME if boss else 1.0)
            init = script(rng, kinds, level, OPENING[0] + s // OPENING[1], host_gap(income), NEW_AT.get(s + 1, ()))
            loop = script(rng, kinds, level, LOOP_ENTRIES[1 if boss else 0] + s // LOOP_ENTRIES[2],
                          host_gap(income / (BOSS_LOOP_GAP if boss else LOOP_GAP)))
            init = with_briefed(init, BRIEFED.get(s + 1, ()), {o[:-2] for o, _ in init + loop}, level)
        stages.append({
            "id": sid, "chapter": chapter, "stageNum": num, "goldAward": GOLD_AWARD[0] + GOLD_AWARD[1] * s,
            "opponentunitList_Init": opponent_list(init), "opponentunitList_Loop": opponent_list(loop),
            "statueHp": STATUE_HP[0] + STATUE_HP[1] * s + (STATUE_HP[2] if num == 7 else 0),
            "spriteName": "stage%d" % chapter,
            "nextStageId": str(1002 + s) if s < 34 else "-1", "stageDescribe": "",
            "stagePreviewList": preview(init, loop), "initEnergy": INIT_ENERGY[0] + INIT_ENERGY[1] * s,
        })
    all_kinds = [u[0] for u in UNITS if u[0] not in ("998", "999")]
    for e in range(5):
        base_level = 1 + e  # the difficulty steps add up to ENDLESS_STEPS - 1 more
        kinds = rng.sample(all_kinds, 6 + e)
        # Endless stages keep an even pace whatever the kind.
        init = script(rng, kinds, base_level, 6, lambda kind: 4.0 - 0.3 * e)
        loop = script(rng, kinds, base_level, 8, lambda kind: 3.5 - 0.3 * e)
        stages.append({
            "id": str(9001 + e), "chapter": -1, "stageNum": e + 1, "goldAward": 0,
            "opponentunitList_Init": opponent_list(init), "opponentunitList_Loop": opponent_list(loop),
            "statueHp": 5000, "spriteName": "endless", "nextStageId": "-1", "stageDescribe": "",
            "stagePreviewList": preview(init, loop), "initEnergy": 60,
        })
    return stages


# ---------------------------------------------------------------------------
# Hero gear: ten levels each, the last two digits of an id being the level.
def gear_price(level, base):
    return {"goldNeed": -1, "diamondNeed": -1, "adsNeed": -1} if level == 0 else {
        "goldNeed": int(round(base * level ** 1.6 / 10.0)) * 10,
        "diamondNeed": 15 * level if level >= 4 else -1,
        "adsNeed": 2 if level <= 2 else -1,
    }


def chain(prefix, level):
    return "%s%02d" % (prefix, level + 1) if level < 9 else "-1"


def bows():
    out = []
    for l in range(10):
        rec = {"objectType": 2, "privateAds": False, "adsFinished": 0}
        rec.update(gear_price(l, 300))
        rec.update({"id": "11%02d" % l, "throwSpeed_min": round(8 + 0.3 * l, 1),
                    "throwSpeed_max": round(18 + 0.8 * l, 1), "storeUpTime": 1.0, "attackId": "50001",
                    "attack": 20 + 7 * l, "animationName": "", "weaponSpriteName": "bow%02d" % l,
                    "nextLevelId": chain("11", l)})
        out.append(rec)
    return out


def equips():
    out = []
    # prefix, skin, defence at level 0 and per level, hit points at level 0 and per
    # level, price base. The cloth carries the hero's life: a battle is lost when he
    # falls, so its level-0 hit points set how long a new player may stand on the wall.
    for prefix, skin, dfn, dstep, hp, hstep, price in (("12", "hat", 2, 2, 60, 30, 250), ("13", "cloth", 4, 3, 400, 120, 350)):
        for l in range(10):
            rec = {"objectType": 3, "privateAds": False, "adsFinished": 0}
            rec.update(gear_price(l, price))
            rec.update({"id": "%s%02d" % (prefix, l), "defence": dfn + dstep * l, "hp": hp + hstep * l,
                        "equipSpriteName": "%s%02d" % (skin, l), "nextLevelId": chain(prefix, l)})
            out.append(rec)
    return out


# ---------------------------------------------------------------------------
# Global values: the list position is the id minus 100 (positions 2-7, 11, 12 are read by position).
GLOBALS = [
    ("100", 2.2, "hero walking speed to the right"),
    ("101", 2.0, "hero walking speed to the left"),
    ("102", 0.45, "gap between ground rows 0 and 1"),
    ("103", 0.45, "gap between ground rows 1 and 2"),
    ("104", 0.45, "gap between ground rows 2 and 3"),
    ("105", 0.5, "gap between sky rows 0 and 1"),
    ("106", 0.5, "gap between sky rows 1 and 2"),
    ("107", 2.6, "extra height of the lowest sky row"),
    ("108", 0.85, "depth scaling of ground units: scale span 1 - value"),
    ("109", 0.9, "depth scaling of sky units: scale span 1 - value"),
    ("110", 10, "diamonds spent on one diamond-to-gold draw"),
    ("111", 0.01, "defence coefficient k of the damage formula"),
    ("112", 1, "flat term added to every damage amount"),
    ("113", ENDLESS_STEPS, "endless mode: number of difficulty steps"),
    ("114", 60, "endless mode: energy at the start"),
    ("115", 3, "endless mode: seconds before a unit past the right edge returns as an opponent"),
]
SIGN_IN = [5, 5, 10, 10, 15, 20, 50]  # diamonds per day
DIAMOND_TO_GOLD = [("1", 0.6, 200, 401, "gold1"), ("2", 0.3, 400, 801, "gold2"), ("3", 0.1, 1000, 2001, "gold3")]
PROFILE = {"objectType": 0, "adsNeed": -1, "privateAds": False, "adsFinished": 0, "goldNeed": -1,
           "diamondNeed": -1, "id": 0, "gold": 200, "diamond": 20, "mainMissionProgress": "1001",
           "adsCount": 0, "weaponId": "1100", "hatId": "1200", "equipId": "1300"}


def attack_records():
    return [{"id": i, "attackType": t, "propType": p, "startActive": s, "name": "", "description": "",
             "skillDescription": "", "icon": "", "animation": anim, "length": 0, "segments": seg,
             "CDMax": cd, "isActive": True, "targetType": tt}
            for i, t, p, s, anim, seg, cd, tt in ATTACKS]


def box_records():
    out = []
    for (i, count, shape, off, size, dur, delay, team, targets, shift, hold, fx, tfx, buffs, tone, fxdelay) in BOXES:
        out.append({"id": i, "damageRate": 1, "attackTargetType": targets, "attackTeamType": team,
                    "attackCountType": count, "boxType": shape, "offset": [off[0], off[1], 0],
                    "boxSize": list(size), "effectId": fx, "particleOffsetType": 0, "particleOffset": [0, 0],
                    "effectDelayTime": fxdelay, "delayTime": delay, "duration": dur, "parentShiftTime": 0,
                    "parentShift": 0, "canBlastUp": False, "blastUpHeigh": 0,
                    "targetShiftTime": 0.2 if shift > 0 else 0, "targetShift": shift,
                    "targetHoldDuration": hold, "targetEffectId": tfx, "buffId": buffs, "toneName": tone})
    return out


# The half-weapon sprites (ArcheryGameData's halfWeaponSprites) a shot shows in flight
# and once it lies on the ground: the javelin "10111" and the fireball "10411" by id,
# and every six-character id (the hero's shots) as the javelin; the rest keep the
# sprite of their own template (-1).
HALF_WEAPON_SPRITES = {"10111": (2, 0), "10411": (3, 1)}


def half_weapon_sprites(pid):
    return HALF_WEAPON_SPRITES.get(pid, (2, 0) if len(pid) == 6 else (-1, -1))


def projectile_records():
    out = []
    for (i, path, rot, pas, off, shape, size, speed, dist, res, boxes, tone, grav, spin, stays) in PROJECTILES:
        out.append({"id": i, "pathType": path, "attackTargetType": 7 if i != "11611" else 6,
                    "attackTeamType": OPPONENT, "rotateType": rot, "passThroughType": pas,
                    "projectileOffset": [off[0], off[1], 0], "boxType": shape, "projectileBoxSize": list(size),
                    "particleOffset": [0, 0], "degree": 0, "delayTime": 0.35 if i != "500011" else 0,
                    "distance": dist, "speed": speed, "resourcePath": res, "damageLength": 0,
                    "damageBoxs": boxes, "toneName": tone, "parentShiftTime": 0, "parentShift": 0,
                    "gravityScale": grav, "rotationSpeed": spin, "remark": "", "recoil": 0, "recoilTime": 0,
                    "groundRemain": stays, "flightSprite": half_weapon_sprites(i)[0],
                    "restSprite": half_weapon_sprites(i)[1]})
    return out


def strategy_game_data():
    units = [unit_record(u, roster_place(u)) for u in UNITS]
    grows = [row for unit in units for row in unit["growList"]]
    return {
        "type": "StrategyGameData",
        "currentGameMode": 0,
        "currentStageId": "1001",
        "profile": PROFILE,
        "characterDataConfig": {"characterDataList": units},
        "characterGrowDataConfig": {"characterGrowDataList": grows},
        "npcConfig": {"npcDataList": variant_records()},
        "weaponConfig": {"weaponDataList": bows()},
        "equipConfig": {"equipDataList": equips()},
        "dropPackageConfig": {"dropPackageDataList": [
            {"id": i, "dropItemList": [{"id": d, "cashType": c, "currency": n, "chance": p} for d, c, n, p in items]}
            for i, items in DROP_PACKAGES]},
        "stageDataConfig": {"stageDataList": stage_records(), "index": 0},
        "attackDataConfig": {
            "attackDataList": attack_records(),
            "projectileDataList": projectile_records(),
            "damageBoxDataList": box_records(),
            "buffDataList": [{"id": i, "buffType": t, "duration": d, "value": v, "interval": iv,
                              "effectId": fx, "skillLevel": 1} for i, t, d, v, iv, fx in BUFFS],
        },
        "aiConfig": {"aiList": [{"id": i, "triggerTimes": n, "triggerChance": c, "forward": f,
                                 "dodgeDistance_min": lo, "dodgeDistance_max": hi, "animationName": ""}
                                for i, n, c, f, lo, hi in AIS]},
        "signInDataList": [{"icon": "signin_day%d" % (d + 1), "goldCount": n} for d, n in enumerate(SIGN_IN)],
        "globalDataConfig": {"globalDataList": [{"id": i, "value": v, "description": t} for i, v, t in GLOBALS]},
        "diamond2GoldDataConfig": {"diamond2GoldDataList": [
            {"id": i, "chance": c, "goldRandomMin": lo, "goldRandomMax": hi, "goldImageName": img}
            for i, c, lo, hi, img in DIAMOND_TO_GOLD]},
        "fightCandidateConfig": {"fightCandidateList": []},
    }


def archery_game_data():
    return {
        "type": "ArcheryGameData",
        "UISpriteArray": {
            "mySprites": ["button_top", "chapter_reached", "chapter_locked", "tab_idle", "tab_selected",
                          "chapter_selected", "icon_victory", "icon_defeat", "icon_star", "icon_lock"],
            "CongratulationViewArray": ["gold1", "gold2", "gold3"],
            "halfWeaponSprites": ["arrow_landed", "fireball_spent", "arrow_flying", "fireball_flying"],
            "bloodSprites": ["hpbar_opponent_back", "hpbar_opponent_fill", "hpbar_player_back", "hpbar_player_fill"],
            "playerSprites": ["portrait_" + u[0] for u in UNITS],
            "playerWeaponSprites": ["bow%02d" % l for l in range(10)],
            "playerEquipSprites": ["hat%02d" % l for l in range(10)] + ["cloth%02d" % l for l in range(10)],
        },
    }


def check_names(data):
    tones = {u["deathTone"] for u in data["characterDataConfig"]["characterDataList"]}
    attack = data["attackDataConfig"]
    tones |= {b["toneName"] for b in attack["damageBoxDataList"]} | {p["toneName"] for p in attack["projectileDataList"]}
    unknown = sorted(t for t in tones - {""} if t not in TONES)
    if unknown:
        sys.exit("tones missing from TONES: %s" % ", ".join(unknown))


def render(obj):
    return json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def main():
    strategy = strategy_game_data()
    check_names(strategy)
    outputs = {DATA / "StrategyGameData.json": render(strategy),
               DATA / "ArcheryGameData.json": render(archery_game_data())}
    if "--check" in sys.argv:
        stale = [p.name for p, text in outputs.items() if not p.exists() or p.read_text() != text]
        if stale:
            sys.exit("stale: %s (run tools/make_data_tables.py)" % ", ".join(stale))
        return
    DATA.mkdir(parents=True, exist_ok=True)
    for path, text in outputs.items():
        path.write_text(text)
        print("wrote", path.relative_to(ROOT))


if __name__ == "__main__":
    main()
