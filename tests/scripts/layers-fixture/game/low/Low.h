#pragma once
#include <vector>
#include "game/high/High.h"
