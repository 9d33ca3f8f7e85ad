#pragma once
// A compute shader asset (class id 72): kernels compiled for the device, and constant buffers whose
// parameters are set by name into a CPU copy that reaches the device, buffer by buffer and only when
// changed, at the next dispatch of a kernel that binds the buffer. Main thread only.
//
//     int kernel = shader.FindKernel(name);
//     shader.SetValue(scale, 4, &value);
//     shader.Dispatch(kernel, 8, 8, 1);
//
// AwakeFromLoad (re)builds the device programs and buffers, dropping every value and binding set
// before; an asset beyond the limits below, or with a negative size or offset, is refused with an
// error and builds nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Shading/ComputeShaderData.h"

enum
{
    kMaxComputeConstantBuffers = 16,
    kMaxComputeKernelResources = 16, // per list of a kernel
    kComputeOutBindIsTexture = 0x80000000u,
};

struct ComputeKernelRuntime
{
    ComputeProgramHandle program = nullptr;
    int32_t cbBindPoints[kMaxComputeConstantBuffers] = {}; // by constant-buffer index; -1 unused
    int32_t textureBindPoints[kMaxComputeKernelResources] = {};
    TextureID textures[kMaxComputeKernelResources] = {};
    uint32_t samplers[kMaxComputeKernelResources] = {}; // (sampler << 16) | bindPoint
    int32_t inBufferBindPoints[kMaxComputeKernelResources] = {};
    ComputeBufferID inBuffers[kMaxComputeKernelResources] = {};
    uint32_t outBindPoints[kMaxComputeKernelResources] = {}; // kComputeOutBindIsTexture when a texture
    ComputeBufferID outBuffers[kMaxComputeKernelResources] = {};
    TextureID outTextures[kMaxComputeKernelResources] = {};
};

class ComputeShader : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(ComputeShader, ClassID::kComputeShader, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ComputeShader(MemLabel label);
    ~ComputeShader() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The first kernel of that name, or -1.
    int FindKernel(FastPropertyName name) const;
    void SetValue(FastPropertyName name, int length, const void* bytes);
    void SetTexture(int kernel, FastPropertyName name, TextureID texture) { BindResource(kernel, name, texture, true); }
    void SetBuffer(int kernel, FastPropertyName name, ComputeBufferID buffer)
    {
        BindResource(kernel, name, buffer, false);
    }
    void Dispatch(int kernel, int threadGroupsX, int threadGroupsY, int threadGroupsZ);

    std::vector<ComputeShaderKernel>& GetKernels() { return m_Kernels; }
    std::vector<ComputeShaderCB>& GetConstantBuffers() { return m_ConstantBuffers; }
    int GetKernelRuntimeCount() const { return m_KernelRuntimeCount; }
    const ComputeKernelRuntime& GetKernelRuntime(int kernel) const { return m_KernelRuntime[kernel]; }
    uint32_t GetDirtyMask() const { return m_DirtyMask; }
    const uint8_t* GetConstantData() const { return m_ConstantData.get(); }
    int GetConstantDataSize() const { return m_ConstantDataSize; }

  private:
    // Textures and buffers share the id type; both bind the first slot of the name in each list.
    void BindResource(int kernel, FastPropertyName name, int32_t id, bool isTexture);
    bool CheckLimits() const;
    void CreateRuntimeResources();
    void ReleaseRuntimeResources();

    std::vector<ComputeShaderKernel> m_Kernels;
    std::vector<ComputeShaderCB> m_ConstantBuffers;
    std::unique_ptr<ComputeKernelRuntime[]> m_KernelRuntime;
    int m_KernelRuntimeCount = 0;
    std::unique_ptr<uint8_t[]> m_ConstantData; // every buffer's bytes, one after the other
    int m_ConstantDataSize = 0;
    uint32_t m_DirtyMask = 0; // bit i: buffer i changed since its last upload
    uint32_t m_CBOffsets[kMaxComputeConstantBuffers] = {};
    uint32_t m_CBSizes[kMaxComputeConstantBuffers] = {};
    ConstantBufferHandle m_CBHandles[kMaxComputeConstantBuffers] = {};
};
