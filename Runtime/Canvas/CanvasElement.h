#pragma once
// The records through which canvas renderers hand geometry to their canvas's batching: one CanvasElement
// per drawable entry, the CanvasRenderData block each Canvas holds, and a renderer's handle on one element.
// The renderer writes elements; the batching reads and sorts copies of them. Main thread only.
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Canvas;
struct UIVertex;

enum CanvasElementKind : int32_t
{
    kCanvasElementGeometry = 0,
    kCanvasElementMask = 1,   // writes the stencil
    kCanvasElementUnmask = 2, // clears it again
};

struct CanvasElementRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

struct CanvasElement
{
    int32_t material = 0; // instance ids; 0 = none
    int32_t texture = 0;
    int32_t ownerIndex = 0;
    Matrix4x4f matrix; // renderer local space to root-canvas space; set by the first synchronisation
    Vector3f boundsMin = Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::infinity());
    Vector3f boundsMax = Vector3f(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity());
    CanvasElementRect rect;
    float color[4] = {1, 1, 1, 1};
    float groupAlpha = 1;
    const UIVertex* vertices = nullptr; // not owned: the renderer's buffer
    int32_t vertexCount = 0;
    int32_t kind = kCanvasElementGeometry;
    bool isNestedCanvas = false;
};

struct CanvasRenderData;

// A renderer's handle on one element; unregistered while renderData is null.
struct CanvasElementSlot
{
    CanvasRenderData* renderData = nullptr;
    int32_t elementIndex = -1;
    int32_t slotIndex = -1;
    int32_t absoluteDepth = -1;

    bool IsRegistered() const { return renderData != nullptr; }
    void Reset() { *this = CanvasElementSlot(); }
};

// Owned by its canvas; the canvas's batch and hierarchy flags are reached through owner.
struct CanvasRenderData
{
    Canvas* owner = nullptr;
    std::vector<CanvasElementSlot*> slots;
    std::vector<CanvasElement> elements;

    // Unregisters every slot that points here and empties both lists.
    void Clear()
    {
        for (CanvasElementSlot* slot : slots)
            if (slot) // null: its renderer left before the next collection
                slot->Reset();
        slots.clear();
        elements.clear();
    }
};

// The rect of the box min..max after matrix, in its x-y plane; a zero rect for an empty box.
CanvasElementRect TransformedBoxRect(const Matrix4x4f& matrix, const Vector3f& boxMin, const Vector3f& boxMax);
