// The worker's render-state, program, light and fog commands.
#include <vector>

#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/Threaded/GfxClientObjects.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevices/Threaded/ThreadedTextureCombiners.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

// Decodes one state command from the worker's stream and plays it on m_Device. The command id
// picks a case, the case reads its payload in the order it was written, and the values go to the
// matching device method. State objects, combiner records and programs travel as pointers, and
// creation results are stored in the object pointed to, for later commands to use. An id without a
// case returns false with no payload read, so the stream is still intact for the caller. A case
// has to consume its whole payload even if it then does nothing, or the next command would be read
// from the wrong place.
bool GfxDeviceWorker::RunStateCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_InvalidateState:
        device.InvalidateState();
        return true;
    case kDeviceCmd_SetMaxQueuedFrames:
        device.SetMaxQueuedFrames(ReadGroup<int32_t>(stream));
        return true;
    case kDeviceCmd_Clear:
    {
        GfxCmdClear c = ReadGroup<GfxCmdClear>(stream);
        device.Clear(c.clearFlags, c.color, c.depth, c.stencil);
        return true;
    }
    case kDeviceCmd_SetUserBackfaceMode:
        // Booleans travel as 32-bit integers, so the group size does not depend on the size of
        // bool; a nonzero value means true.
        device.SetUserBackfaceMode(ReadGroup<int32_t>(stream) != 0);
        return true;
    case kDeviceCmd_SetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(ReadGroup<int32_t>(stream) != 0);
        return true;
    case kDeviceCmd_CreateBlendState:
    {
        // The stream carries the address of the client's object, not a copy. The device's state is
        // stored in it here, so the object must stay alive until this command has run, and the
        // creation must come earlier in the stream than a set command that reads `real`.
        ClientBlendState* state = ReadGroup<ClientBlendState*>(stream);
        state->real = device.CreateBlendState(state->sourceState);
        return true;
    }
    case kDeviceCmd_CreateDepthState:
    {
        ClientDepthState* state = ReadGroup<ClientDepthState*>(stream);
        state->real = device.CreateDepthState(state->sourceState);
        return true;
    }
    case kDeviceCmd_CreateStencilState:
    {
        ClientStencilState* state = ReadGroup<ClientStencilState*>(stream);
        state->real = device.CreateStencilState(state->sourceState);
        return true;
    }
    case kDeviceCmd_CreateRasterState:
    {
        ClientRasterState* state = ReadGroup<ClientRasterState*>(stream);
        state->real = device.CreateRasterState(state->sourceState);
        return true;
    }
    case kDeviceCmd_SetBlendState:
    {
        // A null state is a legal payload and reaches the device as null. Both groups are read
        // into locals first: as arguments of one call their order of evaluation would be
        // unspecified, and alphaRef could be read before the pointer.
        const ClientBlendState* state = ReadGroup<const ClientBlendState*>(stream);
        const float alphaRef = ReadGroup<float>(stream);
        device.SetBlendState(state ? state->real : nullptr, alphaRef);
        return true;
    }
    case kDeviceCmd_SetDepthState:
    {
        const ClientDepthState* state = ReadGroup<const ClientDepthState*>(stream);
        device.SetDepthState(state ? state->real : nullptr);
        return true;
    }
    case kDeviceCmd_SetStencilState:
    {
        const ClientStencilState* state = ReadGroup<const ClientStencilState*>(stream);
        // Read even when the state is null, because the reference value is in the stream either
        // way.
        const int32_t stencilRef = ReadGroup<int32_t>(stream);
        device.SetStencilState(state ? state->real : nullptr, stencilRef);
        return true;
    }
    case kDeviceCmd_SetRasterState:
    {
        const ClientRasterState* state = ReadGroup<const ClientRasterState*>(stream);
        device.SetRasterState(state ? state->real : nullptr);
        return true;
    }
    case kDeviceCmd_SetSRGBWrite:
        device.SetSRGBWrite(ReadGroup<int32_t>(stream) != 0);
        return true;
    case kDeviceCmd_SetWireframe:
        device.SetWireframe(ReadGroup<int32_t>(stream) != 0);
        return true;
    case kDeviceCmd_SetWorldMatrix:
        // The matrix lives in a temporary that ends with this statement, so the device has to take
        // the values during the call and may not keep the pointer.
        device.SetWorldMatrix(ReadGroup<GfxCmdMatrix>(stream).m);
        return true;
    case kDeviceCmd_SetViewMatrix:
        device.SetViewMatrix(ReadGroup<GfxCmdMatrix>(stream).m);
        return true;
    case kDeviceCmd_SetProjectionMatrix:
        device.SetProjectionMatrix(ReadGroup<GfxCmdMatrix>(stream).m);
        return true;
    case kDeviceCmd_SetInverseScale:
        device.SetInverseScale(ReadGroup<float>(stream));
        return true;
    case kDeviceCmd_SetLODFade:
        device.SetLODFade(ReadGroup<float>(stream));
        return true;
    case kDeviceCmd_SetNormalizationBackface:
    {
        GfxCmdNormalizationBackface c = ReadGroup<GfxCmdNormalizationBackface>(stream);
        // The low eight bits alone decide the flag: 0x0101 gives true, while 0x0100 gives false
        // although the integer is not zero.
        device.SetNormalizationBackface(c.normalizeMode, (c.backface & 0xFF) != 0);
        return true;
    }
    case kDeviceCmd_SetFFLighting:
    {
        GfxCmdFFLighting c = ReadGroup<GfxCmdFFLighting>(stream);
        device.SetFFLighting(c.on != 0, c.separateSpecular != 0, c.colorMaterial);
        return true;
    }
    case kDeviceCmd_SetMaterial:
    {
        GfxCmdMaterial c = ReadGroup<GfxCmdMaterial>(stream);
        device.SetMaterial(c.ambient, c.diffuse, c.specular, c.emissive, c.shininess);
        return true;
    }
    case kDeviceCmd_SetColor:
        device.SetColor(ReadGroup<GfxCmdVector>(stream).v);
        return true;
    case kDeviceCmd_SetViewport:
    {
        GfxCmdRect r = ReadGroup<GfxCmdRect>(stream);
        device.SetViewport(r.x, r.y, r.width, r.height);
        return true;
    }
    case kDeviceCmd_SetScissorRect:
    {
        GfxCmdRect r = ReadGroup<GfxCmdRect>(stream);
        device.SetScissorRect(r.x, r.y, r.width, r.height);
        return true;
    }
    case kDeviceCmd_DisableScissor:
        device.DisableScissor();
        return true;
    case kDeviceCmd_CreateTextureCombiners:
    {
        // The record already holds the stages, so the stream carries just its address and two
        // flags. The stage array is passed from the record itself, which must not change until
        // this command has run.
        ThreadedTextureCombiners* record = ReadGroup<ThreadedTextureCombiners*>(stream);
        GfxCmdInts2 flags = ReadGroup<GfxCmdInts2>(stream);
        record->handle = device.CreateTextureCombiners(static_cast<int>(record->stages.size()), record->stages.data(),
                                                       nullptr, flags.a != 0, flags.b != 0);
        return true;
    }
    case kDeviceCmd_DeleteTextureCombiners:
    {
        // Ownership of the record ends here. Since commands run in stream order, earlier commands
        // that use the record have finished. A null handle means there is no device object to
        // delete, but the record is still freed.
        ThreadedTextureCombiners* record = ReadGroup<ThreadedTextureCombiners*>(stream);
        if (record->handle)
            device.DeleteTextureCombiners(record->handle);
        delete record;
        return true;
    }
    case kDeviceCmd_SetTextureCombiners:
    {
        ThreadedTextureCombiners* record = ReadGroup<ThreadedTextureCombiners*>(stream);
        // The number of groups to read comes from the record, not from the stream, so the writer
        // must use the same stage count.
        const size_t count = record->stages.size();
        std::vector<TexEnvData> data(count);
        std::vector<GfxCmdVector> colors(count);
        // The two kinds are not interleaved: with 2 stages the stream holds environment 0,
        // environment 1, colour 0, colour 1.
        for (size_t i = 0; i < count; ++i)
            data[i] = ReadGroup<TexEnvData>(stream);
        for (size_t i = 0; i < count; ++i)
            colors[i] = ReadGroup<GfxCmdVector>(stream);
        // Tested after the reads, so a record without a handle still consumes its groups. The cast
        // views the colours as rows of four floats, which holds as long as GfxCmdVector is exactly
        // four floats with no padding.
        if (record->handle)
            device.SetTextureCombinersThreadable(record->handle, data.data(),
                                                 reinterpret_cast<const float(*)[4]>(colors.data()));
        return true;
    }
    case kDeviceCmd_SetMaterialProperties:
    {
        // `a` counts the property entries and `b` the 32-bit words of their values. With b = 20
        // the value block is 80 bytes.
        GfxCmdInts2 counts = ReadGroup<GfxCmdInts2>(stream);
        const void* properties =
            stream.GetReadDataPointer(static_cast<uint32_t>(counts.a) * sizeof(MaterialPropertyBlock::Property), 4);
        const void* values = stream.GetReadDataPointer(static_cast<uint32_t>(counts.b) * sizeof(uint32_t), 4);
        // Both blocks are requested before either is tested; if the stream could not deliver one,
        // the properties are not set.
        if (properties && values)
        {
            // The block is built on pointers into the stream's memory, so it is used at once and
            // does not outlive this case.
            MaterialPropertyBlock block(static_cast<const MaterialPropertyBlock::Property*>(properties), counts.a,
                                        static_cast<const uint32_t*>(values), counts.b);
            device.SetMaterialProperties(block);
        }
        return true;
    }
    case kDeviceCmd_SetShaders:
    {
        GpuProgram* programs[kShaderTypeCount];
        const GpuProgramParameters* params[kShaderTypeCount];
        int32_t sizes[kShaderTypeCount];
        const uint8_t* buffers[kShaderTypeCount];
        // The arrays come one after another, not grouped by shader type: first the program
        // pointers, then the parameter pointers, then the sizes, and last the buffer bytes. The
        // sizes must be complete before the buffers can be located.
        for (int i = 0; i < kShaderTypeCount; ++i)
            programs[i] = ReadGroup<GpuProgram*>(stream);
        for (int i = 0; i < kShaderTypeCount; ++i)
            params[i] = ReadGroup<const GpuProgramParameters*>(stream);
        for (int i = 0; i < kShaderTypeCount; ++i)
            sizes[i] = ReadGroup<int32_t>(stream);
        // A type with size 0 has no bytes in the stream and gets a null buffer. Sizes of 64, 0 and
        // 32 for the first three types read 64 bytes, nothing, then 32 bytes. The alignment of 1
        // means no padding is requested between them.
        for (int i = 0; i < kShaderTypeCount; ++i)
            buffers[i] =
                sizes[i] > 0
                    ? static_cast<const uint8_t*>(stream.GetReadDataPointer(static_cast<uint32_t>(sizes[i]), 1))
                    : nullptr;
        device.SetShadersThreadable(nullptr, programs, params, buffers);
        return true;
    }
    case kDeviceCmd_DestroySubProgram:
        // The pointer itself is the payload. Running the destruction in stream order keeps the
        // sub-program alive for the commands queued ahead of it.
        device.DestroySubProgram(ReadGroup<ShaderKit::SubProgram*>(stream));
        return true;
    case kDeviceCmd_SetConstantBufferInfo:
    {
        GfxCmdInts2 c = ReadGroup<GfxCmdInts2>(stream);
        device.SetConstantBufferInfo(c.a, c.b);
        return true;
    }
    case kDeviceCmd_DisableLights:
        device.DisableLights(ReadGroup<int32_t>(stream));
        return true;
    case kDeviceCmd_SetLight:
    {
        // The index precedes the light in the stream, and separate statements fix that order.
        const int32_t index = ReadGroup<int32_t>(stream);
        GfxVertexLight light = ReadGroup<GfxVertexLight>(stream);
        device.SetLight(index, light);
        return true;
    }
    case kDeviceCmd_SetAmbient:
        device.SetAmbient(ReadGroup<GfxCmdVector>(stream).v);
        return true;
    case kDeviceCmd_EnableFog:
        device.EnableFog(ReadGroup<GfxFogParams>(stream));
        return true;
    case kDeviceCmd_DisableFog:
        device.DisableFog();
        return true;
    default:
        return false;
    }
}
