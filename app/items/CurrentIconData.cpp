/*
 * Defines the shared icon data, which starts as an empty array.
 */
#include "CurrentIconData.h"

QByteArray currentIconData;
