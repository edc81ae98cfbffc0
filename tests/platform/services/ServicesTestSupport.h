#pragma once

#include <nlohmann/json.hpp>

#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
