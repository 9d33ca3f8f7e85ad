#pragma once
// One material slot of a visible renderer as the render loops sort and draw it. Plain records in
// arrays that keep their capacity from frame to frame; the sorts index them, never copy them.
#include <cstdint>
#include <vector>

class Shader;
struct VisibleRenderer;
namespace Norvo
{
class Material;
}

struct RenderObjectData
{
    Norvo::Material* material = nullptr; // the default material for an empty slot
    int16_t queueIndex = 0;
    uint16_t subsetIndex = 0;
    int16_t subShaderIndex = -1; // of the replacement shader; -1 without one
    uint16_t sourceMaterialIndex = 0;
    uint16_t lightmapIndex = 255;
    uint16_t customSortOrder = 0;
    int32_t staticBatchIndex = 0;
    float sortDistance = 0; // smaller is farther
    float viewDepth = 0;    // positive in front of the camera
    VisibleRenderer* visibleNode = nullptr;
    Shader* shader = nullptr; // the replacement shader in use, else the material's
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
};

typedef std::vector<RenderObjectData> RenderObjectQueue;

// What every render-loop sort compares first: sorting layer, order in layer, then queue number.
// -1: a first, 1: b first, 0: equal so far.
inline int CompareRenderObjectPlacement(const RenderObjectData& a, const RenderObjectData& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer ? -1 : 1;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder ? -1 : 1;
    if (a.queueIndex != b.queueIndex)
        return a.queueIndex < b.queueIndex ? -1 : 1;
    return 0;
}

// Queue numbers up to and including this one are opaque.
constexpr int kOpaqueQueueLast = 2500;
constexpr int kTransparentQueueStart = 2501;
constexpr int kQueueRangeEnd = 5000;
