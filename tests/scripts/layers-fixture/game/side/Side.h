#pragma once
#include "game/mid/Mid.h"
