#pragma once
#include "game/side/Side.h"
#include "game/low/Low.h"
