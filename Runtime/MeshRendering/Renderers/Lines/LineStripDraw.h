#pragma once
// The draw shared by line and trail renderers: the strip goes into a chunk of the device's dynamic
// vertex buffer in the current camera's space and is drawn with the camera-to-world matrix. Main
// thread, during a camera's render.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
class MaterialPropertyBlock;
class VertexChannelBindings;
struct LineParameters;

// World-space points for one draw: on the stack for short lines, on the heap beyond.
class LinePointScratch
{
  public:
    explicit LinePointScratch(size_t count);
    Vector3f* Data() { return m_Data; }

  private:
    static constexpr size_t kStackPoints = 160;
    Vector3f m_Stack[kStackPoints];
    std::vector<Vector3f> m_Heap;
    Vector3f* m_Data;
};

// Fills the per-draw fields of parameters (vertex output, bounds, camera matrix), builds and draws
// count >= 2 points. False, drawing nothing, when the chunk cannot be had.
bool DrawLineStrip(Camera& camera, LineParameters& parameters, float bounds[6], const Vector3f* points, int count,
                   const MaterialPropertyBlock* properties, const VertexChannelBindings& channels);
