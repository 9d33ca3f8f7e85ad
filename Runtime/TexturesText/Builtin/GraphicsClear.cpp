/*
 * Clears with a device call when the viewport covers the whole current target and with a drawn
 * quad otherwise. The quad path borrows the device's matrices and wireframe mode for one draw and
 * puts them back before returning. Without a device both functions do nothing.
 */
#include "Runtime/TexturesText/Builtin/GraphicsClear.h"

#include <cstring>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

void GraphicsClear(int clearFlags, const float color[4], float depth, int stencil)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    // No device here clears within the viewport only.
    if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != device.GetCurrentTargetWidth() ||
        viewport[3] != device.GetCurrentTargetHeight())
    {
        ClearWithQuad(clearFlags, color);
        return;
    }
    device.Clear(clearFlags, color, depth, stencil);
}

void ClearWithQuad(int clearFlags, const float color[4])
{
    const auto applyPass = GetTexturesTextServices().applyInternalClearPass;
    // The tests run in order: the pass is applied only once a device and the hook exist, and a
    // refusal returns before any matrix is changed.
    if (!IsGfxDevice() || !applyPass || !applyPass(clearFlags & 7))
        return;
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    // In wireframe mode only the quad's outline would be drawn, leaving its inside uncleared.
    if (wireframe)
        device.SetWireframe(false);
    // Copies are needed because the setters below replace the device's current matrices.
    float world[16], view[16], projection[16];
    std::memcpy(world, device.GetWorldMatrix(), sizeof(world));
    std::memcpy(view, device.GetViewMatrix(), sizeof(view));
    std::memcpy(projection, device.GetProjectionMatrix(), sizeof(projection));

    // Orthographic over 0..1 in x and y, near -1, far 100.
    const float kNear = -1.0f, kFar = 100.0f;
    // Maps x and y from 0..1 to -1..1, so the quad fills the viewport. Its z of -100 lands on the
    // far plane: 200 / 101 - 99 / 101 = 1.
    const float ortho[16] = {
        2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -2.0f / (kFar - kNear), 0, -1, -1, -(kFar + kNear) / (kFar - kNear), 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(color[0], color[1], color[2], color[3]);
    device.ImmediateVertex(0, 0, -100);
    device.ImmediateVertex(0, 1, -100);
    device.ImmediateVertex(1, 1, -100);
    device.ImmediateVertex(1, 0, -100);
    device.ImmediateEnd();

    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    if (wireframe)
        device.SetWireframe(true);
}
