#pragma once

#include "VCoreLibExport.h"

// The library's own class; it holds nothing and does nothing.
class VCORELIB_EXPORT VCoreLib
{
public:
    VCoreLib();
    VCoreLib &operator=(const VCoreLib &other);
};
