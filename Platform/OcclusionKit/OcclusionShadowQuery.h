#pragma once
// Which shadow casters of a directional light can throw shadow into what a camera sees: a caster is
// kept when its box, swept along the light direction across the whole baked volume, reaches a cell
// the camera sees into, one of the camera's visible receivers, or space outside every cell; and
// when that sweep crosses the view. Built in a 16-byte aligned workspace of kWorkspaceSize bytes over
// a successful camera query's result; the data, the result and the arrays must outlive it.
//
//   alignas(16) unsigned char workspace[OcclusionShadowQuery::kWorkspaceSize];
//   OcclusionShadowQuery* query = new (workspace) OcclusionShadowQuery(setup);
//   int statics = query->FindStaticCasters(indices, capacity);
//   query->~OcclusionShadowQuery();
#include <cstddef>

#include "Runtime/Foundation/Math/Vector3f.h"

struct OcclusionData;
class OcclusionVisibility;

struct OcclusionShadowSetup
{
    const OcclusionData* data = nullptr;
    const OcclusionVisibility* camera = nullptr; // the camera's query result
    Vector3f lightDirection{0, 0, -1};           // the way the light travels
    const Vector3f* boxes = nullptr;             // (minimum, maximum) pairs
    int boxCount = 0;
    const int* visibleReceivers = nullptr; // indices into boxes of what the camera found visible
    int receiverCount = 0;
};

class OcclusionShadowQuery
{
  public:
    static constexpr size_t kWorkspaceSize = 40975;

    explicit OcclusionShadowQuery(const OcclusionShadowSetup& setup) : m_Setup(setup) {}

    // The static objects that cast into visible space, in object order: indices written up to
    // capacity; the count returned may exceed it.
    int FindStaticCasters(int* indices, int capacity) const;
    // The same for the setup's boxes.
    int FindBoxCasters(int* indices, int capacity) const;

  private:
    bool CastsIntoView(const Vector3f& min, const Vector3f& max) const;

    OcclusionShadowSetup m_Setup;
};

static_assert(sizeof(OcclusionShadowQuery) <= OcclusionShadowQuery::kWorkspaceSize, "fits the workspace");
