#pragma once

// Marks the plain C exports of a shared library; everything else stays hidden.
#define TESSRA_EXPORT extern "C" __attribute__((visibility("default")))
