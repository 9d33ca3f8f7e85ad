/*
 * Turns serialized kernels and constant buffer layouts into device programs and runs them. Loading
 * drops the previous runtime state, checks the limits and builds bind tables whose slots run
 * parallel to the serialized resource lists. SetValue writes into a CPU copy of the constants and
 * BindResource records ids in a kernel's slots; neither calls the device. Dispatch then hands
 * constants, resources and program to the device, in that order. After a failed check, or a load
 * without a device, there is no runtime state and these calls change nothing.
 */
#include "Runtime/Shading/ComputeShader.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
// Linear search; with duplicate names the first entry wins, and -1 means absent. The index also
// addresses the runtime arrays that run parallel to the searched list.
template <class List> int FindSlot(const List& list, FastPropertyName name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name.id == name)
            return static_cast<int>(i);
    return -1;
}
} // namespace

ComputeShader::ComputeShader(MemLabel label) : NamedObject(label) {}

ComputeShader::~ComputeShader()
{
    ReleaseRuntimeResources();
}

template <class TransferFunction> void ComputeShader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only names and numbers follow: nothing for a reference remap to visit.
    if (std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        return;
    transfer.Transfer(m_Kernels, "kernels");
    transfer.Transfer(m_ConstantBuffers, "constantBuffers");
}

NORVO_IMPLEMENT_TRANSFER(ComputeShader)
NORVO_IMPLEMENT_OBJECT_CLASS(ComputeShader)

void ComputeShader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Releasing comes first because the build replaces the kernel table, which holds the handles
    // of the old device programs.
    ReleaseRuntimeResources();
    CreateRuntimeResources();
}

// The build and SetValue index and copy without repeating these checks, so they rely on them. The
// scan does not stop at a fault: a shader with several logs one message, naming the last one
// found.
bool ComputeShader::CheckLimits() const
{
    const char* fault = nullptr;
    if (m_ConstantBuffers.size() > kMaxComputeConstantBuffers)
        fault = "more than 16 constant buffers";
    // 64-bit so that the sum cannot wrap before the check: two buffers of 1.5 GB pass singly but
    // are refused together.
    int64_t total = 0;
    for (const ComputeShaderCB& cb : m_ConstantBuffers)
    {
        if (cb.byteSize < 0)
            fault = "a constant buffer of negative size";
        total += cb.byteSize;
        for (const ComputeShaderParam& param : cb.params)
            if (param.offset < 0)
                fault = "a parameter at a negative offset";
    }
    if (total > INT32_MAX)
        fault = "constant buffers larger than 2 GB";
    for (const ComputeShaderKernel& kernel : m_Kernels)
        if (kernel.textures.size() > kMaxComputeKernelResources ||
            kernel.builtinSamplers.size() > kMaxComputeKernelResources ||
            kernel.inBuffers.size() > kMaxComputeKernelResources ||
            kernel.outBuffers.size() > kMaxComputeKernelResources)
            fault = "a kernel with more than 16 resources of one kind";
    if (fault)
        NORVO_ERROR(Format("Compute shader '%s' has %s; it is not loaded", GetName(), fault));
    return fault == nullptr;
}

// On an early return the state stays as ReleaseRuntimeResources left it, with a kernel count of 0
// and no constant data, which is what the other methods test. The limits are checked first, so a
// fault is logged even without a device.
void ComputeShader::CreateRuntimeResources()
{
    if (!CheckLimits() || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    m_KernelRuntimeCount = static_cast<int>(m_Kernels.size());
    m_KernelRuntime.reset(new ComputeKernelRuntime[m_Kernels.size()]);
    for (size_t k = 0; k < m_Kernels.size(); ++k)
    {
        const ComputeShaderKernel& kernel = m_Kernels[k];
        ComputeKernelRuntime& runtime = m_KernelRuntime[k];
        runtime.program = device.CreateComputeProgram(kernel.code.data(), kernel.code.size());
        // -1 marks a constant buffer that this kernel does not bind; 0 would not do, since
        // Dispatch counts it as bound.
        for (int32_t& bindPoint : runtime.cbBindPoints)
            bindPoint = -1;
        for (const ComputeShaderResource& cb : kernel.cbs)
        {
            // The kernel names its buffers, but bind points are stored by shader-wide index: if
            // the buffer at index 2 binds at 0, cbBindPoints[2] becomes 0. A name the shader does
            // not declare is skipped.
            int index = FindSlot(m_ConstantBuffers, cb.name.id);
            if (index >= 0)
                runtime.cbBindPoints[index] = cb.bindPoint;
        }
        for (size_t j = 0; j < kernel.textures.size(); ++j)
            runtime.textureBindPoints[j] = kernel.textures[j].bindPoint;
        // Sampler in the high 16 bits, bind point in the low 16: sampler 3 at bind point 2 packs
        // to 0x00030002.
        for (size_t j = 0; j < kernel.builtinSamplers.size(); ++j)
            runtime.samplers[j] = (static_cast<uint32_t>(kernel.builtinSamplers[j].sampler) << 16) |
                                  static_cast<uint32_t>(kernel.builtinSamplers[j].bindPoint);
        for (size_t j = 0; j < kernel.inBuffers.size(); ++j)
            runtime.inBufferBindPoints[j] = kernel.inBuffers[j].bindPoint;
        // The flag starts clear, so an out slot counts as a buffer until BindResource puts a
        // texture there.
        for (size_t j = 0; j < kernel.outBuffers.size(); ++j)
            runtime.outBindPoints[j] =
                static_cast<uint32_t>(kernel.outBuffers[j].bindPoint) & ~kComputeOutBindIsTexture;
    }

    m_ConstantDataSize = 0;
    m_DirtyMask = 0;
    // Lays the buffers end to end in one block: sizes 64, 32 and 16 give offsets 0, 64 and 96 and
    // a total of 112.
    for (size_t i = 0; i < m_ConstantBuffers.size(); ++i)
    {
        m_CBSizes[i] = static_cast<uint32_t>(m_ConstantBuffers[i].byteSize);
        m_CBOffsets[i] = static_cast<uint32_t>(m_ConstantDataSize);
        m_ConstantDataSize += m_ConstantBuffers[i].byteSize;
    }
    // The trailing () zeroes the CPU copy. With no constant buffers the pointer is still non-null,
    // because a zero-length new[] returns one.
    m_ConstantData.reset(new uint8_t[m_ConstantDataSize]());
    device.CreateComputeConstantBuffers(static_cast<int>(m_ConstantBuffers.size()), m_CBSizes, m_CBHandles);
}

void ComputeShader::ReleaseRuntimeResources()
{
    // Without a device (a compute shader made or loaded before graphics start, or after they end) there
    // are no device programs or buffers to release.
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        for (int k = 0; k < m_KernelRuntimeCount; ++k)
            device.DestroyComputeProgram(m_KernelRuntime[k].program);
        // Also before the first build: the device ignores handles that are still zero.
        int count = static_cast<int>(std::min<size_t>(m_ConstantBuffers.size(), kMaxComputeConstantBuffers));
        device.DestroyComputeConstantBuffers(count, m_CBHandles);
    }
    // These resets run with or without a device, so a repeated call finds a kernel count of 0 and
    // null handles.
    m_KernelRuntime.reset();
    m_KernelRuntimeCount = 0;
    for (ConstantBufferHandle& handle : m_CBHandles)
        handle = nullptr;
    m_ConstantData.reset();
    m_ConstantDataSize = 0;
    m_DirtyMask = 0;
}

// The result is the index that BindResource and Dispatch take; they ignore the -1 of an unknown
// name.
int ComputeShader::FindKernel(FastPropertyName name) const
{
    return FindSlot(m_Kernels, name);
}

// The search goes on after a match, so a name declared in several constant buffers is written in
// each. A value that does not fit ends the whole call, though buffers already written keep it: 16
// bytes at offset 56 of a 64-byte buffer would end at 72 and are refused.
void ComputeShader::SetValue(FastPropertyName name, int length, const void* bytes)
{
    if (length < 0 || !m_ConstantData)
        return;
    for (size_t i = 0; i < m_ConstantBuffers.size(); ++i)
    {
        const ComputeShaderCB& cb = m_ConstantBuffers[i];
        for (const ComputeShaderParam& param : cb.params)
        {
            if (!(param.name.id == name))
                continue;
            // 64-bit: offset + length must not wrap past the check.
            if (param.offset >= cb.byteSize || int64_t(param.offset) + length > cb.byteSize)
                return;
            // Bit i stands for constant buffer i. For a buffer starting at 64 in the block and a
            // parameter at offset 16, the bytes land at 80.
            m_DirtyMask |= 1u << i;
            std::memcpy(m_ConstantData.get() + m_CBOffsets[i] + param.offset, bytes, static_cast<size_t>(length));
        }
    }
}

// One name can fill both an input slot and an out slot of the kernel; a name found in neither
// changes nothing. The ids stay in the kernel's slots from one dispatch to the next.
void ComputeShader::BindResource(int kernel, FastPropertyName name, int32_t id, bool isTexture)
{
    // The unsigned comparison also rejects negative indices: -1 becomes 4294967295.
    if (static_cast<unsigned>(kernel) >= static_cast<unsigned>(m_KernelRuntimeCount))
        return;
    const ComputeShaderKernel& source = m_Kernels[kernel];
    ComputeKernelRuntime& runtime = m_KernelRuntime[kernel];
    int slot = FindSlot(isTexture ? source.textures : source.inBuffers, name);
    if (slot >= 0)
        (isTexture ? runtime.textures : runtime.inBuffers)[slot] = id;
    // An out slot takes either kind; bit 31 says which it holds now.
    slot = FindSlot(source.outBuffers, name);
    if (slot < 0)
        return;
    (isTexture ? runtime.outTextures : runtime.outBuffers)[slot] = id;
    // Only the flag changes and the bind point below it survives: bind point 1 reads 0x80000001
    // with a texture and 1 with a buffer.
    if (isTexture)
        runtime.outBindPoints[slot] |= kComputeOutBindIsTexture;
    else
        runtime.outBindPoints[slot] &= ~kComputeOutBindIsTexture;
}

void ComputeShader::Dispatch(int kernel, int threadGroupsX, int threadGroupsY, int threadGroupsZ)
{
    if (!GetGraphicsCaps().hasComputeShader)
    {
        NORVO_ERROR("Platform does not support compute shaders");
        return;
    }
    if (static_cast<unsigned>(kernel) >= static_cast<unsigned>(m_KernelRuntimeCount))
        return;
    GfxDevice& device = GetGfxDevice();
    const ComputeShaderKernel& source = m_Kernels[kernel];
    ComputeKernelRuntime& runtime = m_KernelRuntime[kernel];
    int cbCount = static_cast<int>(m_ConstantBuffers.size());
    // Takes the whole block with the dirty mask and this kernel's bind points; it comes before the
    // dispatch so that the program runs with the current constants.
    device.UpdateComputeConstantBuffers(cbCount, m_CBHandles, m_DirtyMask, m_ConstantDataSize, m_ConstantData.get(),
                                        m_CBSizes, m_CBOffsets, runtime.cbBindPoints);
    device.UpdateComputeResources(static_cast<int>(source.textures.size()), runtime.textures, runtime.textureBindPoints,
                                  static_cast<int>(source.builtinSamplers.size()), runtime.samplers,
                                  static_cast<int>(source.inBuffers.size()), runtime.inBuffers,
                                  runtime.inBufferBindPoints, static_cast<int>(source.outBuffers.size()),
                                  runtime.outBuffers, runtime.outTextures, runtime.outBindPoints);
    device.DispatchComputeProgram(runtime.program, static_cast<uint32_t>(threadGroupsX),
                                  static_cast<uint32_t>(threadGroupsY), static_cast<uint32_t>(threadGroupsZ));
    // Clears the bits of the buffers this kernel binds; the others stay dirty for a later kernel
    // that does. From mask 101 in binary, a kernel binding only buffer 0 leaves 100.
    for (int i = 0; i < cbCount; ++i)
        if (runtime.cbBindPoints[i] >= 0)
            m_DirtyMask &= ~(1u << i);
}
