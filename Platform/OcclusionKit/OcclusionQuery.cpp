/*
 * Floods outward from the cells that contain the camera, using a fixed stack inside the query
 * object. The reached cells and the planes are stored in the caller's OcclusionVisibility, which
 * must have been reserved for the same data. Objects are then tested against that buffer. The
 * result becomes valid only once the flood is complete.
 */
#include "Platform/OcclusionKit/OcclusionQuery.h"

#include <algorithm>
#include <cmath>

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionGeometry.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"

namespace
{
// The plane count is checked here too, because the planes are copied into a fixed array later.
bool IsFinite(const OcclusionCamera& camera)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(camera.worldToClip.m_Data[i]))
            return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(camera.position[i]))
            return false;
    return camera.planeCount >= 0 && camera.planeCount <= OcclusionCamera::kMaxPlanes;
}

// Faces count as inside, so a camera on a shared wall starts in both cells.
bool ContainsPoint(const MinMaxAABB& box, const Vector3f& p)
{
    for (int i = 0; i < 3; ++i)
        if (p[i] < box.m_Min[i] || p[i] > box.m_Max[i])
            return false;
    return true;
}
} // namespace

bool OcclusionQuery::IsGateOpen(int gate) const
{
    // Gate 37 is bit 5 of word 1.
    return !m_GateStates || (m_GateStates[gate / 32] >> (gate % 32) & 1u);
}

int OcclusionQuery::QueryPortalVisibility(int flags, OcclusionVisibility& result, const OcclusionCamera& camera)
{
    // Cleared before the checks, so a failed query cannot leave an earlier answer looking valid.
    result.m_Data = nullptr;
    result.m_Count = 0;
    const int cellCount = int(m_Data.cells.size());
    if (!IsFinite(camera) || cellCount > kMaxCells || result.m_VisibleCells.size() != size_t(cellCount))
        return kOcclusionQueryFailed;

    std::fill(result.m_VisibleCells.begin(), result.m_VisibleCells.end(), 0);
    std::copy(camera.planes, camera.planes + camera.planeCount, result.m_Planes);
    result.m_PlaneCount = camera.planeCount;
    int top = 0;
    for (int c = 0; c < cellCount; ++c)
        if (ContainsPoint(m_Data.cells[size_t(c)], camera.position))
        {
            result.m_VisibleCells[size_t(c)] = 1;
            // Overlapping cells can hold the camera together, and each of them is a starting
            // point.
            m_Stack[top++] = c;
        }
    result.m_Unbounded = top == 0;
    // Each cell is pushed once, when first reached, so the stack never holds more than the cells.
    while (top > 0)
    {
        const int cell = m_Stack[--top];
        for (int g = 0; g < int(m_Data.gates.size()); ++g)
        {
            const OcclusionGate& gate = m_Data.gates[size_t(g)];
            // The index of the far side: for a gate joining 3 and 7, coming from 7 gives side 0,
            // cell 3.
            const int side = gate.cells[0] == cell ? 1 : (gate.cells[1] == cell ? 0 : -1);
            // Each gate is tested against the full view, not a view narrowed by the gates before
            // it, so more cells may be reached than are truly seen.
            if (side < 0 || gate.cells[side] < 0 || result.m_VisibleCells[size_t(gate.cells[side])] || !IsGateOpen(g) ||
                !OcclusionBoxInPlanes(gate.box, camera.planes, camera.planeCount))
                continue;
            result.m_VisibleCells[size_t(gate.cells[side])] = 1;
            m_Stack[top++] = gate.cells[side];
        }
    }
    result.m_Data = &m_Data;

    if (flags & kOcclusionQueryObjects)
    {
        int count = 0;
        for (int i = 0; i < int(m_Data.objects.size()); ++i)
        {
            const OcclusionObject& object = m_Data.objects[size_t(i)];
            if (!OcclusionBoxInPlanes(object.box, camera.planes, camera.planeCount))
                continue;
            // Cells hide nothing for a camera outside them or an object touching none, but the
            // plane test above still applies.
            bool seen = result.m_Unbounded || object.cells.empty();
            for (size_t c = 0; !seen && c < object.cells.size(); ++c)
                seen = result.IsCellVisible(object.cells[c]);
            if (!seen)
                continue;
            // Counting goes on past the capacity, so the caller can tell that the list was cut
            // short.
            if (count < result.m_Capacity)
                result.m_Indices[count] = i;
            ++count;
        }
        result.m_Count = count;
    }
    return kOcclusionQueryOK;
}
