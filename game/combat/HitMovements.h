#pragma once
// The movements a character takes after a hit, when it dies, and in the air.
#include "game/combat/AirborneMovements.h"
#include "game/combat/DamageMovement.h"
#include "game/combat/DeathMovement.h"
