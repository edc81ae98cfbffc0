#pragma once

#include "game/world/Tree.h"
