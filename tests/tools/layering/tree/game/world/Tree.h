#pragma once

#include "platform/core/Up.h"
#include "Local.h"
