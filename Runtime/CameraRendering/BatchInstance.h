#pragma once
// One render-queue entry as the renderers' batching routines read it: a run of these with one
// material pass goes to the RenderMultiple routine of their renderer type.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class BaseRenderer;

struct BatchInstance
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int transformType = 0;
};
