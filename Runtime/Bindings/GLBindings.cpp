// The native side of NorvoEngine.GL: immediate-mode vertices with the device's current colour and
// texture coordinates, the device matrices and their push/pop stacks, and clearing. The image effects
// of the game draw their full-screen quads through these every frame.
#include <cstring>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/TexturesText/Builtin/GraphicsClear.h"
#include "Runtime/TexturesText/Matrices/MatrixStack.h"

namespace
{
// Scripts may call these before graphics start or after they end: then each reports an error and does
// nothing (a getter answers false).
GfxDevice* ScriptDevice()
{
    // The existence check comes first, so GetGfxDevice is reached only when there is a device to
    // refer to.
    if (IsGfxDevice())
        return &GetGfxDevice();
    // Logged once per call, so a script that sends four vertices without a device gets four
    // errors.
    NORVO_ERROR("GL functions need a graphics device, and there is none.");
    return nullptr;
}

// The managed GL.Begin modes.
enum : int
{
    // The values equal OpenGL's own constants for these primitives, which explains the gaps. They
    // are part of the contract with managed code and must not be renumbered.
    kGLLines = 1,
    kGLTriangles = 4,
    kGLTriangleStrip = 5,
    kGLQuads = 7,
};

void GL_Vertex3(float x, float y, float z)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The vertex takes the colour and texture coordinates current at this moment, so scripts have
    // to set those before the vertex they belong to.
    device->ImmediateVertex(x, y, z);
}

void GL_INTERNAL_CALL_Vertex(const Vector3f* v)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateVertex(v->x, v->y, v->z);
}

void GL_INTERNAL_CALL_Color(const ColorRGBAf* c)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateColor(c->r, c->g, c->b, c->a);
}

void GL_INTERNAL_CALL_TexCoord(const Vector3f* v)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Sets the coordinate for all texture units at once, whereas the MultiTexCoord calls set a
    // single unit.
    device->ImmediateTexCoordAll(v->x, v->y, v->z);
}

void GL_TexCoord2(float x, float y)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The missing third coordinate is filled with zero: (0.5, 1) is sent as (0.5, 1, 0).
    device->ImmediateTexCoordAll(x, y, 0);
}

void GL_TexCoord3(float x, float y, float z)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateTexCoordAll(x, y, z);
}

void GL_MultiTexCoord2(int unit, float x, float y)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateTexCoord(unit, x, y, 0);
}

void GL_MultiTexCoord3(int unit, float x, float y, float z)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateTexCoord(unit, x, y, z);
}

void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* v)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateTexCoord(unit, v->x, v->y, v->z);
}

void GL_Begin(int mode)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Left without a value on purpose of the switch: each accepted mode assigns it, and the
    // default case leaves before it is read.
    GfxPrimitiveType primitive;
    switch (mode)
    {
    case kGLLines:
        primitive = kPrimitiveLines;
        break;
    case kGLTriangles:
        primitive = kPrimitiveTriangles;
        break;
    case kGLTriangleStrip:
        primitive = kPrimitiveTriangleStrip;
        break;
    case kGLQuads:
        primitive = kPrimitiveQuads;
        break;
    default:
        // A mode outside the four, such as 2, raises before the device is touched, so no primitive
        // is begun. The return has to stay, or an unset primitive would reach ImmediateBegin.
        Scripting::RaiseNorvoException("Invalid mode for GL.Begin");
        return;
    }
    device->ImmediateBegin(primitive);
}

void GL_End()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->ImmediateEnd();
}

void GL_LoadOrtho()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    LoadOrtho(-1.0f, 100.0f, false, *device);
}

void GL_LoadPixelMatrix()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Takes the pixel rectangle of the camera being rendered. With no current camera the matrices
    // stay as they are and nothing is reported.
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        LoadPixelMatrix(camera->GetPixelRect(), *device, true, false);
}

void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Turns edges into origin and size: (0, 800, 0, 600) becomes x 0, y 0, width 800, height 600.
    // Edges given the other way round keep their sign, so bottom 600 and top 0 give y 600 and
    // height -600.
    LoadPixelMatrix(Rectf(left, bottom, right - left, top - bottom), *device, true, false);
}

void GL_INTERNAL_CALL_Viewport(const Rectf* rect)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    SetViewportRect(*rect, *device);
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The matrix is handed over as the script gave it; adapting one to the device's clip space is
    // the separate job of GetGPUProjectionMatrix.
    device->SetProjectionMatrix(matrix->m_Data);
}

void GL_LoadIdentity()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // A default-constructed matrix serves as the identity, and it is loaded as the view matrix.
    device->SetViewMatrix(Matrix4x4f().m_Data);
}

void GL_INTERNAL_get_modelview(Matrix4x4f* result)
{
    *result = Matrix4x4f();
    // The result was filled in before this check, so the caller receives a defined matrix even
    // without a device.
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Reads the combined world and view matrix, so a matrix set through MultMatrix shows up in the
    // answer as well as the view.
    device->GetWorldViewMatrix(result->m_Data);
}

void GL_INTERNAL_set_modelview(const Matrix4x4f* matrix)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The matrix goes in as the view matrix, and a later MultMatrix is then combined with it.
    device->SetViewMatrix(matrix->m_Data);
}

// Replaces the world matrix: the result is view x m, whatever the world matrix was.
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Calls do not accumulate: after A and then B the result is view x B, not view x A x B. A
    // script that wants both has to multiply them itself.
    device->SetWorldMatrix(matrix->m_Data);
}

void GL_PushMatrix()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // Each push needs its own pop, since GL_PopMatrix takes from the same stacks and an early
    // return in a script would leave an entry behind.
    PushDeviceMatrices(*device);
}

void GL_PopMatrix()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    PopDeviceMatrices(*device);
}

void GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* matrix, MonoBoolean renderIntoTexture,
                                             Matrix4x4f* result)
{
    *result = *matrix;
    // Without a device the caller gets back its own matrix unconverted, because the copy above has
    // already been made.
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    const bool glClipSpace = device->UsesOpenGLClipSpace();
    // Converts the copy in place. The last flag is set only for a texture target on a device
    // without OpenGL clip space: with renderIntoTexture on, an OpenGL device passes true, false
    // and another passes false, true.
    GfxDevice::CalculateDeviceProjectionMatrix(result->m_Data, glClipSpace, renderIntoTexture && !glClipSpace);
}

MonoBoolean GL_get_wireframe()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return 0;
    return device->GetWireframe();
}

void GL_set_wireframe(MonoBoolean wireframe)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->SetWireframe(wireframe);
}

MonoBoolean GL_get_sRGBWrite()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return 0;
    return device->GetSRGBWrite();
}

void GL_set_sRGBWrite(MonoBoolean enable)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->SetSRGBWrite(enable);
}

void GL_SetRevertBackfacing(MonoBoolean revert)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    device->SetUserBackfaceMode(revert);
}

void GL_INTERNAL_CALL_Internal_Clear(MonoBoolean clearDepth, MonoBoolean clearColor, const ColorRGBAf* color,
                                     float depth)
{
    // Stencil is cleared together with depth and cannot be asked for alone. Clearing depth but not
    // colour gives kGfxClearDepth | kGfxClearStencil; with both off the flags are 0 and the call
    // below is still made.
    const int flags = (clearColor ? kGfxClearColor : 0) | (clearDepth ? kGfxClearDepth | kGfxClearStencil : 0);
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    GraphicsClear(flags, rgba, depth, 0);
}

void GL_ClearWithSkybox(MonoBoolean clearDepth, ScriptingObject* cameraObject)
{
    // Uses the conversion that does not throw, so a camera that cannot be resolved means nothing
    // is drawn and no exception is raised.
    if (Camera* camera = ScriptingObjectToObject<Camera>(cameraObject))
        camera->RenderSkybox(clearDepth != 0);
}

void GL_InvalidateState()
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The matrices are saved around the invalidation and put back after it, so a script that calls
    // this in the middle of drawing goes on with the matrices it had. Push and pop must stay on
    // either side of the call.
    PushDeviceMatrices(*device);
    device->InvalidateState();
    PopDeviceMatrices(*device);
}

void GL_IssuePluginEvent(int eventID)
{
    GfxDevice* device = ScriptDevice();
    if (!device)
        return;
    // The number is passed through without being interpreted here; its meaning is agreed between
    // the script and the plugin.
    device->IssuePluginEvent(eventID);
}

// Functions that take a vector, matrix, rectangle or colour by pointer have INTERNAL_ in their
// managed names, and the strings must keep that exact spelling to match.
const InternalCall kGLCalls[] = {
    {"NorvoEngine.GL::Vertex3", NORVO_BINDING(GL_Vertex3)},
    {"NorvoEngine.GL::INTERNAL_CALL_Vertex", NORVO_BINDING(GL_INTERNAL_CALL_Vertex)},
    {"NorvoEngine.GL::INTERNAL_CALL_Color", NORVO_BINDING(GL_INTERNAL_CALL_Color)},
    {"NorvoEngine.GL::INTERNAL_CALL_TexCoord", NORVO_BINDING(GL_INTERNAL_CALL_TexCoord)},
    {"NorvoEngine.GL::TexCoord2", NORVO_BINDING(GL_TexCoord2)},
    {"NorvoEngine.GL::TexCoord3", NORVO_BINDING(GL_TexCoord3)},
    {"NorvoEngine.GL::MultiTexCoord2", NORVO_BINDING(GL_MultiTexCoord2)},
    {"NorvoEngine.GL::MultiTexCoord3", NORVO_BINDING(GL_MultiTexCoord3)},
    {"NorvoEngine.GL::INTERNAL_CALL_MultiTexCoord", NORVO_BINDING(GL_INTERNAL_CALL_MultiTexCoord)},
    {"NorvoEngine.GL::Begin", NORVO_BINDING(GL_Begin)},
    {"NorvoEngine.GL::End", NORVO_BINDING(GL_End)},
    {"NorvoEngine.GL::LoadOrtho", NORVO_BINDING(GL_LoadOrtho)},
    {"NorvoEngine.GL::LoadPixelMatrix", NORVO_BINDING(GL_LoadPixelMatrix)},
    {"NorvoEngine.GL::LoadPixelMatrixArgs", NORVO_BINDING(GL_LoadPixelMatrixArgs)},
    {"NorvoEngine.GL::INTERNAL_CALL_Viewport", NORVO_BINDING(GL_INTERNAL_CALL_Viewport)},
    {"NorvoEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", NORVO_BINDING(GL_INTERNAL_CALL_LoadProjectionMatrix)},
    {"NorvoEngine.GL::LoadIdentity", NORVO_BINDING(GL_LoadIdentity)},
    {"NorvoEngine.GL::INTERNAL_get_modelview", NORVO_BINDING(GL_INTERNAL_get_modelview)},
    {"NorvoEngine.GL::INTERNAL_set_modelview", NORVO_BINDING(GL_INTERNAL_set_modelview)},
    {"NorvoEngine.GL::INTERNAL_CALL_MultMatrix", NORVO_BINDING(GL_INTERNAL_CALL_MultMatrix)},
    {"NorvoEngine.GL::PushMatrix", NORVO_BINDING(GL_PushMatrix)},
    {"NorvoEngine.GL::PopMatrix", NORVO_BINDING(GL_PopMatrix)},
    {"NorvoEngine.GL::INTERNAL_CALL_GetGPUProjectionMatrix", NORVO_BINDING(GL_INTERNAL_CALL_GetGPUProjectionMatrix)},
    {"NorvoEngine.GL::get_wireframe", NORVO_BINDING(GL_get_wireframe)},
    {"NorvoEngine.GL::set_wireframe", NORVO_BINDING(GL_set_wireframe)},
    {"NorvoEngine.GL::get_sRGBWrite", NORVO_BINDING(GL_get_sRGBWrite)},
    {"NorvoEngine.GL::set_sRGBWrite", NORVO_BINDING(GL_set_sRGBWrite)},
    {"NorvoEngine.GL::SetRevertBackfacing", NORVO_BINDING(GL_SetRevertBackfacing)},
    {"NorvoEngine.GL::INTERNAL_CALL_Internal_Clear", NORVO_BINDING(GL_INTERNAL_CALL_Internal_Clear)},
    {"NorvoEngine.GL::ClearWithSkybox", NORVO_BINDING(GL_ClearWithSkybox)},
    {"NorvoEngine.GL::InvalidateState", NORVO_BINDING(GL_InvalidateState)},
    {"NorvoEngine.GL::IssuePluginEvent", NORVO_BINDING(GL_IssuePluginEvent)},
};
} // namespace

void RegisterGLBindings()
{
    // The table is passed without a count and has no end marker, so a new call needs only its
    // function and its entry.
    RegisterInternalCalls(kGLCalls);
}
