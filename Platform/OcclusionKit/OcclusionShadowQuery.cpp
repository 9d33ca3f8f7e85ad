/*
 * Decides for each caster box whether its shadow can matter to a finished camera query.
 * CastsIntoView sweeps the box along the light and tests the sweep against the visibility result,
 * then against the visible receivers. Both searches run it once per candidate and only differ in
 * where the boxes come from.
 */
#include "Platform/OcclusionKit/OcclusionShadowQuery.h"

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionGeometry.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"

bool OcclusionShadowQuery::CastsIntoView(const Vector3f& min, const Vector3f& max) const
{
    const OcclusionVisibility& seen = *m_Setup.camera;
    const float length = Magnitude(m_Setup.lightDirection);
    // With no usable view or direction, every caster is kept. The negated comparison also catches
    // a NaN length.
    if (!seen.IsValid() || !(length > 1e-6f))
        return true;
    MinMaxAABB reach = m_Setup.data->bounds;
    reach.Encapsulate(min);
    reach.Encapsulate(max);
    // The diagonal of the volume with the caster included is long enough to carry the box across
    // it. Dividing by the length allows an unnormalised direction: (0, 0, -2) with a diagonal of
    // 50 gives an offset of (0, 0, -50).
    const MinMaxAABB swept = OcclusionSweptBox(
        MinMaxAABB(min, max), m_Setup.lightDirection * (Magnitude(reach.m_Max - reach.m_Min) / length));
    if (seen.IsBoxVisible(swept.m_Min, swept.m_Max))
        return true;
    for (int r = 0; r < m_Setup.receiverCount; ++r)
    {
        const int box = m_Setup.visibleReceivers[r];
        // Receiver indices out of range are skipped. Box 3 has its corners at 6 and 7.
        if (box >= 0 && box < m_Setup.boxCount &&
            OcclusionBoxesTouch(swept, MinMaxAABB(m_Setup.boxes[2 * box], m_Setup.boxes[2 * box + 1])))
            return true;
    }
    return false;
}

int OcclusionShadowQuery::FindStaticCasters(int* indices, int capacity) const
{
    int count = 0;
    for (int i = 0; i < int(m_Setup.data->objects.size()); ++i)
    {
        const MinMaxAABB& box = m_Setup.data->objects[size_t(i)].box;
        if (!CastsIntoView(box.m_Min, box.m_Max))
            continue;
        if (count < capacity)
            indices[count] = i;
        ++count;
    }
    return count;
}

int OcclusionShadowQuery::FindBoxCasters(int* indices, int capacity) const
{
    int count = 0;
    for (int i = 0; i < m_Setup.boxCount; ++i)
    {
        if (!CastsIntoView(m_Setup.boxes[2 * i], m_Setup.boxes[2 * i + 1]))
            continue;
        // The index refers to the setup's boxes, not to the baked objects.
        if (count < capacity)
            indices[count] = i;
        ++count;
    }
    return count;
}
