#pragma once

// Functions and classes the program links from the core library; everything else stays hidden.
#define VCORELIB_EXPORT __attribute__((visibility("default")))
