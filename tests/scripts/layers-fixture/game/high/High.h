#pragma once
#include "engine/core/Core.h"
#include "game/low/Low.h"
#include "game/side/Side.h"
#include "Local.h"
