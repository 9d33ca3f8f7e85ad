/*
 * Forwards each request to one replaceable callback and caches no result.
 */
#include "Runtime/Foundation/Math/ColorSpace.h"

namespace
{
ActiveColorSpaceQuery gQuery = nullptr;
}

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    gQuery = query;
}

int GetActiveColorSpace()
{
    return gQuery ? gQuery() : -1;
}
