#pragma once

#include "platform/render/Mesh.h"
#include "platform/core/Up.h"
#include <vector>
