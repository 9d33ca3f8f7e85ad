/*
 * Holds one view's answer and tests further boxes and spheres against it. Reserve sizes the cell
 * flags, the query fills them together with the planes, and the tests then read both. A shape must
 * pass the planes first, then touch a reached cell or no cell at all.
 */
#include "Platform/OcclusionKit/OcclusionVisibility.h"

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionGeometry.h"

void OcclusionVisibility::SetObjectOutput(int* indices, int capacity)
{
    m_Indices = indices;
    // Without storage the capacity is 0, so the query still counts objects but writes none.
    m_Capacity = indices ? capacity : 0;
    m_Count = 0;
}

void OcclusionVisibility::Reserve(const OcclusionData& data)
{
    m_VisibleCells.assign(data.cells.size(), 0);
    // Drops the previous answer, whose flags were just cleared; until the next successful query
    // everything tests as visible.
    m_Data = nullptr;
}

bool OcclusionVisibility::IsCellVisible(int cell) const
{
    return cell >= 0 && size_t(cell) < m_VisibleCells.size() && m_VisibleCells[size_t(cell)];
}

namespace
{
// Whether something touching the given cells may be seen: any of them reached, or none touched at all
// (outside the baked volume, where nothing is known to hide it).
template <class Touches>
bool ReachesSeenSpace(const OcclusionData& data, const OcclusionVisibility& seen, Touches touches)
{
    // A box touching cells 2 and 5 is seen if either was reached, hidden if neither was, and seen
    // if it touches no cell.
    bool touchedAny = false;
    for (size_t c = 0; c < data.cells.size(); ++c)
    {
        if (!touches(data.cells[c]))
            continue;
        if (seen.IsCellVisible(int(c)))
            return true;
        touchedAny = true;
    }
    return !touchedAny;
}
} // namespace

bool OcclusionVisibility::IsBoxVisible(const Vector3f& min, const Vector3f& max) const
{
    if (!IsValid())
        return true;
    const MinMaxAABB box(min, max);
    // Comes before the unbounded case, since a camera outside the cells still sees only what its
    // planes admit.
    if (!OcclusionBoxInPlanes(box, m_Planes, m_PlaneCount))
        return false;
    return m_Unbounded ||
           ReachesSeenSpace(*m_Data, *this, [&](const MinMaxAABB& cell) { return OcclusionBoxesTouch(cell, box); });
}

int OcclusionVisibility::FilterVisibleSpheres(const Sphere* spheres, int count, int* kept) const
{
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        const Sphere& sphere = spheres[i];
        bool visible = true;
        if (IsValid())
        {
            const Vector3f r(sphere.radius, sphere.radius, sphere.radius);
            // The planes are tested with the cube around the sphere, which may keep a sphere just
            // outside a corner of the view; the cells are tested with the sphere itself.
            visible = OcclusionBoxInPlanes(MinMaxAABB(sphere.center - r, sphere.center + r), m_Planes, m_PlaneCount) &&
                      (m_Unbounded || ReachesSeenSpace(*m_Data, *this,
                                                       [&](const MinMaxAABB& cell)
                                                       { return OcclusionBoxTouchesSphere(cell, sphere); }));
        }
        // kept needs room for count entries, as nothing limits the writes.
        if (visible)
            kept[n++] = i;
    }
    return n;
}
