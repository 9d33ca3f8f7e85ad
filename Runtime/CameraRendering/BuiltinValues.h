#pragma once
// Writes built-in shader values by their shader names; a name missing from the built-in tables is
// an engine fault and is reported once through the log.
class GfxDevice;
class Matrix4x4f;

void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w);
void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix);
