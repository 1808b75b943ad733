#pragma once

#include "Log.h"

// A log line under the name of the public operation that a shared helper serves,
// so that every sender logs as itself.
#define NETHUB_LOG_AS(level, operation, ...)                                                                 \
    writeLog(TESSRA_LOG_MODULE, (level), (operation), __LINE__, __VA_ARGS__)
