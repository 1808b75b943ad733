#pragma once

// Classes the program links from the barcode library; everything else stays hidden.
#define VBARCODE_EXPORT __attribute__((visibility("default")))
