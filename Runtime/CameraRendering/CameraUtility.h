#pragma once
// Small device utilities of cameras and render passes: pixel and orthographic matrices, the
// viewport of a pixel rect, and the clipping planes of a view-projection matrix. Main thread.
#include "Runtime/CameraRendering/Rectf.h"

class GfxDevice;
class Matrix4x4f;

// Orthographic projection over the rect (near -1, far 100), shifted half a pixel on devices that ask
// for it (flipForTexture: the target's rows run top-down); optionally the identity view as well.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToIdentity, bool flipForTexture);
// Orthographic projection over 0..1 in x and y, with the identity view.
void LoadOrtho(float nearPlane, float farPlane, bool ignoreHalfTexel, GfxDevice& device);
// Converts a bottom-left pixel rect for devices whose screen origin is the top left; unchanged when
// rendering into a render texture or when the device keeps a bottom-left origin.
Rectf FlipScreenRectIfNeeded(const Rectf& rect, const GfxDevice& device);
// Rounds the rect (origin by floor(v + 0.5), size by truncation after adding 0.5) and sends it.
void SetViewportRect(const Rectf& rect, GfxDevice& device);
// Left, right, bottom, top, near, far; each (nx, ny, nz, d) with a unit normal pointing inside.
void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, float planes[6][4]);
// Writes the planes of the device's projection x view into "norvo_CameraWorldClipPlanes0".."5".
void SetClippingPlanesFromDevice(GfxDevice& device);

// Keeps the device's view, projection and (unless told otherwise) world matrices for its lifetime,
// loads them back when it ends and refreshes the clipping planes.
class DeviceMatrixScope
{
  public:
    explicit DeviceMatrixScope(GfxDevice& device, bool keepWorld = true);
    ~DeviceMatrixScope();
    DeviceMatrixScope(const DeviceMatrixScope&) = delete;
    DeviceMatrixScope& operator=(const DeviceMatrixScope&) = delete;

  private:
    GfxDevice& m_Device;
    bool m_KeepWorld;
    float m_View[16];
    float m_Projection[16];
    float m_World[16];
};
