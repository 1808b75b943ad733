#pragma once

// The program's text and serial-number helpers, in one include.
#include "SerialNumber.h"
#include "TextLayout.h"
