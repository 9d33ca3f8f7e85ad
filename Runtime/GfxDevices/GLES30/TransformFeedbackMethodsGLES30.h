#pragma once
// How bone matrices reach the transform-feedback skinning shader: a plain uniform array, a uniform
// block in a pooled buffer, or a floating-point texture (one texel row per bone, three textures in
// turn so a frame never overwrites rows the GPU may still read). Each skin record owns one; the
// record locks floatCount floats (3 rows of 4 per bone), fills them, unlocks, and binds the method
// before its draw. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"

class DataBufferGLES30;
struct DeviceStateGLES20;

enum TFMethodKind : int
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

class TFMethod
{
  public:
    virtual ~TFMethod() = default;
    virtual float* Lock(uint32_t floatCount) = 0;
    virtual void Unlock() = 0;
    // location: the uniform location of "bones" (unused by the uniform block).
    virtual void Bind(GLint location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool IsSupported(uint32_t boneCount) const = 0;
    virtual TFMethodKind GetKind() const = 0;
    // The context went with the method's GL objects: nothing is deleted or returned to the pool.
    virtual void ForgetNames() {}
};

class UniformTFMethod : public TFMethod
{
  public:
    float* Lock(uint32_t floatCount) override;
    void Unlock() override {}
    void Bind(GLint location) override;
    void AfterDraw() override {}
    bool IsSupported(uint32_t boneCount) const override { return Fits(boneCount); }
    TFMethodKind GetKind() const override { return kTFMethodUniform; }
    static bool Fits(uint32_t boneCount);

  private:
    std::vector<float> m_Floats;
};

class UniformBufferTFMethod : public TFMethod
{
  public:
    ~UniformBufferTFMethod() override;
    float* Lock(uint32_t floatCount) override;
    void Unlock() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool IsSupported(uint32_t boneCount) const override { return Fits(boneCount); }
    TFMethodKind GetKind() const override { return kTFMethodUniformBuffer; }
    void ForgetNames() override;
    static bool Fits(uint32_t boneCount);

  private:
    DataBufferGLES30* m_Buffer = nullptr;
    int32_t m_Bytes = 0;
    bool m_Mapped = false;
    std::vector<float> m_Staging;
};

class TextureTFMethod : public TFMethod
{
  public:
    // The state's texture-unit record is kept in step with what the method binds.
    explicit TextureTFMethod(DeviceStateGLES20& state);
    ~TextureTFMethod() override;
    float* Lock(uint32_t floatCount) override;
    void Unlock() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool IsSupported(uint32_t boneCount) const override;
    TFMethodKind GetKind() const override { return kTFMethodTexture; }
    void ForgetNames() override;

  private:
    void SelectUnitZero();

    DeviceStateGLES20& m_State;
    GLuint m_Textures[3] = {};
    uint32_t m_AllocatedRows[3] = {};
    int m_Current = 0;
    uint32_t m_Rows = 0;
    std::vector<float> m_Staging;
};
