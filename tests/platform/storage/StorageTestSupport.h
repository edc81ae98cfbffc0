#pragma once

#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
