#pragma once
// What the visibility query answers for one view: the indices of the visible occlusion objects,
// written into storage the caller provides, and the occlusion buffer (the cells the camera can see
// into, plus the view's planes) against which any other box or sphere can be tested afterwards.
// Owned by the caller, filled by OcclusionQuery::QueryPortalVisibility; main thread.
#include <vector>

#include "Runtime/Foundation/Math/Plane.h"

struct OcclusionData;

class OcclusionVisibility
{
  public:
    static constexpr int kMaxPlanes = 10;

    // The query writes visible object indices to indices[0, capacity); the storage must outlive it.
    void SetObjectOutput(int* indices, int capacity);
    int* GetObjectIndices() const { return m_Indices; }
    int GetObjectCapacity() const { return m_Capacity; }
    // What the query found, which may exceed the capacity; callers may shorten it.
    int GetObjectCount() const { return m_Count; }
    void SetObjectCount(int count) { m_Count = count; }
    // Sizes the occlusion buffer for a view of the data, before the query runs.
    void Reserve(const OcclusionData& data);

    // False until a query succeeded; the tests below then answer "visible" for everything.
    bool IsValid() const { return m_Data != nullptr; }
    bool IsCellVisible(int cell) const;
    // Hidden only when inside the baked cells yet in none the camera sees into, or outside the view.
    bool IsBoxVisible(const Vector3f& min, const Vector3f& max) const;
    // Writes the indices of the spheres that may be seen, in order; returns their count.
    int FilterVisibleSpheres(const Sphere* spheres, int count, int* kept) const;

  private:
    friend class OcclusionQuery;
    friend class OcclusionShadowQuery;

    int* m_Indices = nullptr;
    int m_Capacity = 0;
    int m_Count = 0;
    const OcclusionData* m_Data = nullptr;
    std::vector<unsigned char> m_VisibleCells;
    bool m_Unbounded = false; // the camera stands in no cell: nothing is hidden by cells
    Plane m_Planes[kMaxPlanes] = {};
    int m_PlaneCount = 0;
};
