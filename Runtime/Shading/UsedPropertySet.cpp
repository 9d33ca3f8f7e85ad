/*
 * Keeps property ids sorted and unique, which both binary searches rely on, so code that edits the
 * public vector must keep that order.
 */
#include "Runtime/Shading/UsedPropertySet.h"

#include <algorithm>

namespace ShaderKit
{
void UsedPropertySet::Add(int32_t id, int bytes)
{
    std::vector<int32_t>::iterator at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id)
        return;
    ids.insert(at, id);
    byteTotal += bytes;
}

bool UsedPropertySet::Contains(int32_t id) const
{
    return std::binary_search(ids.begin(), ids.end(), id);
}
} // namespace ShaderKit
