// The client's transforms and fixed-function state: matrices, lighting, material, colour, viewport,
// scissor, lights and fog.
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/Threaded/GfxClientMatrices.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/ThreadedTextureCombiners.h"
#include "Runtime/Shading/DisplayListPatches.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderValues.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureStage.h"

using namespace GfxClientMatrices;

// Keeps a client copy whether or not the call is encoded, so that GetWorldViewMatrix can answer
// without asking the real device.
void GfxDeviceClient::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    m_MatrixDirty |= kWorldDirty;
    if (!m_Encoding)
        return m_RealDevice->SetWorldMatrix(matrix);
    WriteCommand(kDeviceCmd_SetWorldMatrix);
    // The cast reads a whole GfxCmdMatrix from the pointer, so the caller must supply all sixteen
    // floats.
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

// Setting the view also resets the client's world matrix to identity, so a world matrix has to be
// set after the view, not before it.
void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View, matrix, sizeof(m_View));
    m_MatrixDirty |= kWorldDirty | kViewDirty;
    // Uses the device projection held at this moment. SetProjectionMatrix does not redo this
    // product, so a projection set after the view shows up here at the next SetViewMatrix.
    Multiply(m_DeviceProjection, m_View, m_ViewProjection);
    SetIdentityMatrix(m_World);
    if (!m_Encoding)
        return m_RealDevice->SetViewMatrix(matrix);
    WriteCommand(kDeviceCmd_SetViewMatrix);
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

// Keeps two copies: m_Projection as passed in, and m_DeviceProjection adjusted in place for the
// clip space and the inversion flag. The real device and the stream get the unadjusted matrix;
// sending the adjusted one would hand the receiver a matrix already converted.
void GfxDeviceClient::SetProjectionMatrix(const float matrix[16])
{
    m_MatrixDirty |= kProjectionDirty;
    std::memcpy(m_Projection, matrix, sizeof(m_Projection));
    std::memcpy(m_DeviceProjection, matrix, sizeof(m_DeviceProjection));
    CalculateDeviceProjectionMatrix(m_DeviceProjection, m_UsesOpenGLClipSpace, m_InvertProjectionMatrix);
    if (!m_Encoding)
        return m_RealDevice->SetProjectionMatrix(matrix);
    WriteCommand(kDeviceCmd_SetProjectionMatrix);
    Write(*reinterpret_cast<const GfxCmdMatrix*>(matrix));
}

// Computes the product lazily. Several world or view changes in a row cost one multiplication at
// the next read, and repeated reads without a change cost none.
void GfxDeviceClient::GetWorldViewMatrix(float outMatrix[16]) const
{
    if (m_MatrixDirty & (kWorldDirty | kViewDirty))
    {
        Multiply(m_View, m_World, m_WorldView);
        // Clears these two bits and leaves kProjectionDirty set, as this product does not involve
        // the projection.
        m_MatrixDirty &= ~(kWorldDirty | kViewDirty);
    }
    std::memcpy(outMatrix, m_WorldView, sizeof(m_WorldView));
}

void GfxDeviceClient::SetInverseScale(float invScale)
{
    // The base version runs in both modes, so the client object takes the value as well as the
    // device behind it.
    GfxDevice::SetInverseScale(invScale);
    if (!m_Encoding)
        return m_RealDevice->SetInverseScale(invScale);
    WriteCommand(kDeviceCmd_SetInverseScale);
    Write(invScale);
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    if (!m_Encoding)
        return m_RealDevice->SetLODFade(fade);
    WriteCommand(kDeviceCmd_SetLODFade);
    Write(fade);
}

void GfxDeviceClient::SetNormalizationBackface(int normalizeMode, bool backface)
{
    if (!m_Encoding)
        return m_RealDevice->SetNormalizationBackface(normalizeMode, backface);
    WriteCommand(kDeviceCmd_SetNormalizationBackface);
    Write(GfxCmdNormalizationBackface{normalizeMode, backface});
}

void GfxDeviceClient::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (!m_Encoding)
        return m_RealDevice->SetFFLighting(on, separateSpecular, colorMaterial);
    // Starts from zero, so a member not assigned below would go out as zero rather than as stack
    // contents.
    GfxCmdFFLighting c = {};
    c.on = on;
    c.separateSpecular = separateSpecular;
    c.colorMaterial = colorMaterial;
    WriteCommand(kDeviceCmd_SetFFLighting);
    Write(c);
}

// Writes the same command and payload as SetMaterial, but fills the payload inside the stream and
// gives the patch table a chance to note each value's place there. There is no forwarding branch,
// so a current stream and context must exist before the call.
void GfxDeviceClient::RecordSetMaterial(const ShaderKit::VectorVal& ambient, const ShaderKit::VectorVal& diffuse,
                                        const ShaderKit::VectorVal& specular, const ShaderKit::VectorVal& emissive,
                                        const ShaderKit::FloatVal& shininess, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetMaterial);
    GfxCmdMaterial* c = static_cast<GfxCmdMaterial*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxCmdMaterial), 4));
    // Fetched after the space is reserved, so that the buffer start and the payload pointer belong
    // to the same state of the stream.
    const uint8_t* start = m_CurrentStream->GetBuffer();
    DisplayListPatchTable& patches = m_CurrentContext->patches;
    RecordVectorPatch(patches, ambient, c->ambient, start, props);
    RecordVectorPatch(patches, diffuse, c->diffuse, start, props);
    RecordVectorPatch(patches, specular, c->specular, start, props);
    RecordVectorPatch(patches, emissive, c->emissive, start, props);
    RecordFloatPatch(patches, shininess, &c->shininess, start, props);
}

void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    if (!m_Encoding)
        return m_RealDevice->SetMaterial(ambient, diffuse, specular, emissive, shininess);
    GfxCmdMaterial c;
    std::memcpy(c.ambient, ambient, sizeof(c.ambient));
    std::memcpy(c.diffuse, diffuse, sizeof(c.diffuse));
    std::memcpy(c.specular, specular, sizeof(c.specular));
    std::memcpy(c.emissive, emissive, sizeof(c.emissive));
    c.shininess = shininess;
    WriteCommand(kDeviceCmd_SetMaterial);
    Write(c);
}

// The patched counterpart of SetColor: it reserves a GfxCmdVector and resolves the colour in
// place. Like RecordSetMaterial, it writes to the stream without testing m_Encoding.
void GfxDeviceClient::RecordSetColor(const ShaderKit::VectorVal& color, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_SetColor);
    float* value = static_cast<float*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxCmdVector), 4));
    RecordVectorPatch(m_CurrentContext->patches, color, value, m_CurrentStream->GetBuffer(), props);
}

void GfxDeviceClient::SetColor(const float color[4])
{
    if (!m_Encoding)
        return m_RealDevice->SetColor(color);
    WriteCommand(kDeviceCmd_SetColor);
    Write(*reinterpret_cast<const GfxCmdVector*>(color));
}

// The rectangle is remembered before the mode test, so GetViewport returns the latest request even
// if the command has not run yet.
void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Encoding)
        return m_RealDevice->SetViewport(x, y, width, height);
    WriteCommand(kDeviceCmd_SetViewport);
    Write(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::GetViewport(int outValues[4]) const
{
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_ScissorState = 1;
    if (!m_Encoding)
        return m_RealDevice->SetScissorRect(x, y, width, height);
    WriteCommand(kDeviceCmd_SetScissorRect);
    Write(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::DisableScissor()
{
    // Drops the enabled state but leaves m_Scissor alone, so GetScissorRect still returns the last
    // rectangle set while scissoring is off.
    m_ScissorState = 0;
    if (!m_Encoding)
        return m_RealDevice->DisableScissor();
    WriteCommand(kDeviceCmd_DisableScissor);
}

void GfxDeviceClient::GetScissorRect(int outValues[4]) const
{
    std::memcpy(outValues, m_Scissor, sizeof(m_Scissor));
}

void GfxDeviceClient::DisableLights(int startLight)
{
    // Zeroes the client's colours from startLight up to light 7: 5 clears 5, 6 and 7, a negative
    // start clears all eight, and 8 or more clears none. The unclamped value is what goes on to
    // the device or the stream.
    for (int light = startLight < 0 ? 0 : startLight; light < 8; ++light)
        std::memset(m_BuiltinParams.vectors[kShaderVecLightColor0 + light], 0, 4 * sizeof(float));
    if (!m_Encoding)
        return m_RealDevice->DisableLights(startLight);
    WriteCommand(kDeviceCmd_DisableLights);
    Write<int32_t>(startLight);
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data)
{
    // Indices outside 0..7 are dropped before anything is stored, since the index also selects a
    // slot among the built-in vectors and would otherwise overwrite a neighbouring one.
    if (light < 0 || light > 7)
        return;
    std::memcpy(m_BuiltinParams.vectors[kShaderVecLightColor0 + light], data.color, 4 * sizeof(float));
    if (!m_Encoding)
        return m_RealDevice->SetLight(light, data);
    WriteCommand(kDeviceCmd_SetLight);
    Write<int32_t>(light);
    Write(data);
}

void GfxDeviceClient::SetAmbient(const float ambient[4])
{
    if (!m_Encoding)
        return m_RealDevice->SetAmbient(ambient);
    WriteCommand(kDeviceCmd_SetAmbient);
    Write(*reinterpret_cast<const GfxCmdVector*>(ambient));
}

// Records fog whose values may come from properties. Colour, start, end and density go through the
// patch table; the mode is resolved once against props and cut to an integer.
void GfxDeviceClient::RecordEnableFog(const ShaderKit::FloatVal& fogMode, const ShaderKit::FloatVal& fogStart,
                                      const ShaderKit::FloatVal& fogEnd, const ShaderKit::FloatVal& fogDensity,
                                      const ShaderKit::VectorVal& fogColor, const ShaderKit::PropertySheet* props)
{
    WriteCommand(kDeviceCmd_EnableFog);
    GfxFogParams* fog = static_cast<GfxFogParams*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxFogParams), 4));
    const uint8_t* start = m_CurrentStream->GetBuffer();
    DisplayListPatchTable& patches = m_CurrentContext->patches;
    // The mode travels as an integer word; only its value as recorded counts.
    fog->fogMode = static_cast<int32_t>(fogMode.Resolve(props));
    RecordVectorPatch(patches, fogColor, fog->fogColor, start, props);
    RecordFloatPatch(patches, fogStart, &fog->fogStart, start, props);
    RecordFloatPatch(patches, fogEnd, &fog->fogEnd, start, props);
    RecordFloatPatch(patches, fogDensity, &fog->fogDensity, start, props);
    // Must come last, as it copies the whole payload out of the stream; any earlier and it would
    // pick up fields not yet filled.
    FinishRecordedFog(fog);
}

// Brings the client's fog state in line with the payload just written and, while recording, notes
// where that payload lies. The position is a byte offset from the buffer start, not a pointer: a
// payload 64 bytes in gives 64. It therefore still holds if the bytes are copied elsewhere.
void GfxDeviceClient::FinishRecordedFog(const void* fogBytesInStream)
{
    std::memcpy(&m_FogParams, fogBytesInStream, sizeof(m_FogParams));
    if (m_IsRecording)
        m_CurrentContext->fogPosition =
            static_cast<int32_t>(static_cast<const uint8_t*>(fogBytesInStream) - m_CurrentStream->GetBuffer());
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    // Stored before the mode test so that the forwarding path, which returns early, also updates
    // the client's state.
    m_FogParams = fog;
    if (!m_Encoding)
        return m_RealDevice->EnableFog(fog);
    WriteCommand(kDeviceCmd_EnableFog);
    GfxFogParams* group = static_cast<GfxFogParams*>(m_CurrentStream->GetWriteDataPointer(sizeof(GfxFogParams), 4));
    // Without space in the stream there is no payload to fill and no position to note, so both
    // steps are skipped.
    if (group)
    {
        *group = fog;
        FinishRecordedFog(group);
    }
}

void GfxDeviceClient::DisableFog()
{
    // Clears the mode alone; colour, distances and density keep their last values.
    m_FogParams.fogMode = 0;
    // Replaces any offset left by an earlier EnableFog in the same recording, so the last fog call
    // decides what the context reports.
    if (m_IsRecording)
        m_CurrentContext->fogPosition = kRecordedFogDisabled;
    if (!m_Encoding)
        return m_RealDevice->DisableFog();
    WriteCommand(kDeviceCmd_DisableFog);
}
