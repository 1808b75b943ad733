/*
 * Every report is dropped: reportEvent ignores its argument.
 */
#include "BuriedPoint.h"

void BuriedPoint::reportEvent(const BuriedPointInfo &) {}
