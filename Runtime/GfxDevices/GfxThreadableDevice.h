#pragma once
// Base of the real devices (OpenGL ES 2.0, OpenGL ES 3.0, Metal): adds the operations through
// which a render worker drives the device with values already resolved on the main thread. On a
// real device shaders are bound with SetShadersThreadable; SetShadersMainThread is refused.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDevice.h"

class GpuProgramParameters;
struct TexEnvData;

class GfxThreadableDevice : public GfxDevice
{
  public:
    // Reports the misuse and binds nothing.
    void SetShadersMainThread(const ShaderKit::SubProgram* programs[kShaderTypeCount],
                              const ShaderKit::PropertySheet* props) override;

    // 83. Called once after creation, with the API context owned by the caller.
    virtual void OnDeviceCreated(bool callingFromRenderThread);
    // 84.
    virtual bool IsCombineModeSupported(uint32_t combiner);
    // 85. colors holds one constant colour per stage.
    virtual void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const TexEnvData* texEnvData,
                                               const float (*colors)[4]) = 0;
    // 86. channels: the vertex program's bindings, or null.
    virtual void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* programs[kShaderTypeCount],
                                      const GpuProgramParameters* params[kShaderTypeCount],
                                      const uint8_t* paramsBuffer[kShaderTypeCount]) = 0;
    // 87. Makes the sub-program's parameter set for a fog mode exist.
    virtual void CreateShaderParameters(ShaderKit::SubProgram* program, int fogMode) = 0;
    // 88.
    virtual void RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex) = 0;
};
