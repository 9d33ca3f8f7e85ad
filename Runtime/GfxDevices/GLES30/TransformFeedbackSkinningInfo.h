#pragma once
// GPU skinning of one skinned mesh on the OpenGL ES 3 device: a vertex shader generated for the
// mesh's layout and bone count blends up to four bone matrices per vertex and writes the skinned
// position, normal and tangent through transform feedback into stream 0 of the destination
// GLES3VBO, with rasterisation off. Skins queue up and run together, ordered by program, when the
// last skin of the frame is queued. Programs are shared by every skin with the same layout, bone
// count and matrix method, and live until DeleteTransformFeedbackPrograms.
//
// Made by GfxDeviceGLES30::CreateGPUSkinningInfo; main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"

class TFMethod;
struct DeviceStateGLES20;
struct TransformFeedbackProgramGLES30;

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
  public:
    explicit TransformFeedbackSkinningInfo(DeviceStateGLES20& state);
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertexData, const void* boneInfluences, bool dirty) override;
    void UpdateSourceBones(int boneCount, const float* poses) override;
    void SkinMesh(bool last) override;

    // Source floats per vertex: the layout's floats, then 1, 4 or 8 influence words.
    uint32_t GetSourceStrideFloats() const;
    uint32_t GetBoneCount() const { return m_BoneCount; }
    const TFMethod* GetMethod() const { return m_Method; }
    GLuint GetSourceBuffer() const { return m_SourceBuffer; }
    // Runs every queued skin.
    static void Flush();
    // The context went with the record's GL objects: their names are dropped and the next source
    // data and bone poses build them again (the source data is uploaded then even when not dirty).
    void ForgetGLObjects();

  private:
    void EnsureProgramAndVertexArray();
    void Draw();

    DeviceStateGLES20& m_State;
    GLuint m_SourceBuffer = 0;
    uint32_t m_SourceBufferSize = 0;
    TFMethod* m_Method = nullptr;
    uint32_t m_BoneCount = 0;
    GLuint m_VertexArray = 0;
    GLuint m_TransformFeedback = 0;
    const TransformFeedbackProgramGLES30* m_Program = nullptr;
};

// The generated vertex shader of a layout (channel bits 1 normal, 5 tangent), bone count and method.
std::string BuildTransformFeedbackVertexShader(uint32_t channelMask, uint32_t bonesPerVertex, int methodKind,
                                               uint32_t boneCount);
size_t GetTransformFeedbackProgramCount();
// At device destruction: every cached program, its vertex shader and the shared fragment shader.
void DeleteTransformFeedbackPrograms();
// After a context loss or at engine reset: the cache is emptied without GL calls.
void ForgetTransformFeedbackPrograms();
// After a context loss: every live skinning record forgets its GL objects (ForgetGLObjects).
void ForgetTransformFeedbackObjects();
