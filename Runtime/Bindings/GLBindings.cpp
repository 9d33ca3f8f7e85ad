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
// The managed GL.Begin modes.
enum : int
{
    kGLLines = 1,
    kGLTriangles = 4,
    kGLTriangleStrip = 5,
    kGLQuads = 7,
};

void GL_Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

void GL_INTERNAL_CALL_Vertex(const Vector3f* v)
{
    GetGfxDevice().ImmediateVertex(v->x, v->y, v->z);
}

void GL_INTERNAL_CALL_Color(const ColorRGBAf* c)
{
    GetGfxDevice().ImmediateColor(c->r, c->g, c->b, c->a);
}

void GL_INTERNAL_CALL_TexCoord(const Vector3f* v)
{
    GetGfxDevice().ImmediateTexCoordAll(v->x, v->y, v->z);
}

void GL_TexCoord2(float x, float y)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y, 0);
}

void GL_TexCoord3(float x, float y, float z)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y, z);
}

void GL_MultiTexCoord2(int unit, float x, float y)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y, 0);
}

void GL_MultiTexCoord3(int unit, float x, float y, float z)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y, z);
}

void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* v)
{
    GetGfxDevice().ImmediateTexCoord(unit, v->x, v->y, v->z);
}

void GL_Begin(int mode)
{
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
        Scripting::RaiseNorvoException("Invalid mode for GL.Begin");
        return;
    }
    GetGfxDevice().ImmediateBegin(primitive);
}

void GL_End()
{
    GetGfxDevice().ImmediateEnd();
}

void GL_LoadOrtho()
{
    LoadOrtho(-1.0f, 100.0f, false, GetGfxDevice());
}

void GL_LoadPixelMatrix()
{
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        LoadPixelMatrix(camera->GetPixelRect(), GetGfxDevice(), true, false);
}

void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top)
{
    LoadPixelMatrix(Rectf(left, bottom, right - left, top - bottom), GetGfxDevice(), true, false);
}

void GL_INTERNAL_CALL_Viewport(const Rectf* rect)
{
    SetViewportRect(*rect, GetGfxDevice());
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    GetGfxDevice().SetProjectionMatrix(matrix->m_Data);
}

void GL_LoadIdentity()
{
    GetGfxDevice().SetViewMatrix(Matrix4x4f().m_Data);
}

void GL_INTERNAL_get_modelview(Matrix4x4f* result)
{
    GetGfxDevice().GetWorldViewMatrix(result->m_Data);
}

void GL_INTERNAL_set_modelview(const Matrix4x4f* matrix)
{
    GetGfxDevice().SetViewMatrix(matrix->m_Data);
}

// Replaces the world matrix: the result is view x m, whatever the world matrix was.
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix)
{
    GetGfxDevice().SetWorldMatrix(matrix->m_Data);
}

void GL_PushMatrix()
{
    PushDeviceMatrices(GetGfxDevice());
}

void GL_PopMatrix()
{
    PopDeviceMatrices(GetGfxDevice());
}

void GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* matrix, MonoBoolean renderIntoTexture,
                                             Matrix4x4f* result)
{
    *result = *matrix;
    const bool glClipSpace = GetGfxDevice().UsesOpenGLClipSpace();
    GfxDevice::CalculateDeviceProjectionMatrix(result->m_Data, glClipSpace, renderIntoTexture && !glClipSpace);
}

MonoBoolean GL_get_wireframe()
{
    return GetGfxDevice().GetWireframe();
}

void GL_set_wireframe(MonoBoolean wireframe)
{
    GetGfxDevice().SetWireframe(wireframe);
}

MonoBoolean GL_get_sRGBWrite()
{
    return GetGfxDevice().GetSRGBWrite();
}

void GL_set_sRGBWrite(MonoBoolean enable)
{
    GetGfxDevice().SetSRGBWrite(enable);
}

void GL_SetRevertBackfacing(MonoBoolean revert)
{
    GetGfxDevice().SetUserBackfaceMode(revert);
}

void GL_INTERNAL_CALL_Internal_Clear(MonoBoolean clearDepth, MonoBoolean clearColor, const ColorRGBAf* color,
                                     float depth)
{
    const int flags = (clearColor ? kGfxClearColor : 0) | (clearDepth ? kGfxClearDepth | kGfxClearStencil : 0);
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    GraphicsClear(flags, rgba, depth, 0);
}

void GL_InvalidateState()
{
    GfxDevice& device = GetGfxDevice();
    PushDeviceMatrices(device);
    device.InvalidateState();
    PopDeviceMatrices(device);
}

void GL_IssuePluginEvent(int eventID)
{
    GetGfxDevice().IssuePluginEvent(eventID);
}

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
    {"NorvoEngine.GL::InvalidateState", NORVO_BINDING(GL_InvalidateState)},
    {"NorvoEngine.GL::IssuePluginEvent", NORVO_BINDING(GL_IssuePluginEvent)},
};
} // namespace

void RegisterGLBindings()
{
    RegisterInternalCalls(kGLCalls);
}
