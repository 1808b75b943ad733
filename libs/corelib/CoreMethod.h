#pragma once

// The program's text and serial-number helpers, in one include.
#include "FormattedText.h"
#include "SerialNumber.h"
#include "TextLayout.h"
