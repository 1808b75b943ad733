/*
 * An empty class: construction sets nothing and assignment copies nothing.
 */
#include "VCoreLib.h"

VCoreLib::VCoreLib() = default;

VCoreLib &VCoreLib::operator=(const VCoreLib &)
{
    return *this;
}
