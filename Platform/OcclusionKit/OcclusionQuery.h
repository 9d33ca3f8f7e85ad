#pragma once
// The camera visibility query of the occlusion kit: from the cells the camera stands in, it walks
// through every open gate whose portal lies in view and reports the objects of the cells it reached.
// A camera outside every cell sees everything in view. Gates are open unless a gate-state vector is
// given whose bit is clear. Built by its owner inside a block of kBlockSize bytes (the traversal
// needs no other memory); the data must outlive it. Main thread.
//
//   void* block = ::operator new(OcclusionQuery::kBlockSize);
//   OcclusionQuery* query = new (block) OcclusionQuery(data);
//   query->SetGateStates(bits);
//   if (query->QueryPortalVisibility(kOcclusionQueryObjects, visibility, camera) == kOcclusionQueryFailed) ...
//   query->~OcclusionQuery(); ::operator delete(block);
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"

struct OcclusionData;
class OcclusionVisibility;

constexpr int kOcclusionQueryOK = 0;
constexpr int kOcclusionQueryFailed = 5;
// Query flag: also list the visible objects (the occlusion buffer is always filled).
constexpr int kOcclusionQueryObjects = 2;

struct OcclusionCamera
{
    static constexpr int kMaxPlanes = 10;
    Matrix4x4f worldToClip;
    Vector3f position{0, 0, 0};
    // The view's frustum planes, then any extra clipping planes.
    Plane planes[kMaxPlanes] = {};
    int planeCount = 0;
};

class OcclusionQuery
{
  public:
    static constexpr size_t kBlockSize = 102400;
    // Data with more cells than this fails every query (the traversal fits its block).
    static constexpr int kMaxCells = 16384;

    explicit OcclusionQuery(const OcclusionData& data) : m_Data(data) {}

    // Bit g of the vector set: gate g is open. Null: every gate is open. The vector must outlive the
    // query or be replaced.
    void SetGateStates(const uint32_t* bits) { m_GateStates = bits; }
    void SetQueryOption(int option) { m_Option = option; }
    int GetQueryOption() const { return m_Option; }
    bool IsGateOpen(int gate) const;

    // kOcclusionQueryOK, or kOcclusionQueryFailed (result left invalid) for a camera that is not
    // finite, data beyond kMaxCells, or a result not reserved for this data.
    int QueryPortalVisibility(int flags, OcclusionVisibility& result, const OcclusionCamera& camera);

  private:
    const OcclusionData& m_Data;
    const uint32_t* m_GateStates = nullptr;
    int m_Option = 0;
    int32_t m_Stack[kMaxCells];
};

static_assert(sizeof(OcclusionQuery) <= OcclusionQuery::kBlockSize, "the query lives in its block");
