#pragma once
// The eye matrices of a stereo camera. side: -1 the left eye, +1 the right eye.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class Camera;

void GetStereoEyeMatrices(const Camera& camera, float side, Matrix4x4f& view, Matrix4x4f& projection);
