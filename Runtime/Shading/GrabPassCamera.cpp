/*
 * Keeps one replaceable camera callback and forwards queries to it, failing without one.
 */
#include "Runtime/Shading/GrabPassCamera.h"

namespace
{
GrabPassCameraSource gSource = nullptr;
}

void SetGrabPassCameraSource(GrabPassCameraSource source)
{
    gSource = source;
}

bool GetGrabPassCamera(GrabPassCamera& out)
{
    return gSource && gSource(out);
}
