#pragma once
// What a device that skins on the GPU keeps for one skinned mesh: the source layout and the
// destination buffer the skinned vertices go to. Made by GfxDevice::CreateGPUSkinningInfo (null
// where the device cannot skin) and freed by GfxDevice::DeleteGPUSkinningInfo; the destination
// buffer is the caller's and must outlive the record's use. Main thread only.
#include <cstdint>

class VBO;

class GPUSkinningInfo
{
  public:
    virtual ~GPUSkinningInfo() = default;

    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    uint32_t GetStride() const { return m_Stride; }
    VBO* GetDestVBO() const { return m_DestVBO; }
    uint32_t GetBonesPerVertex() const { return m_BonesPerVertex; }
    void SetVertexCount(uint32_t count) { m_VertexCount = count; }
    // Bit 0 position, bit 1 normal, bit 5 tangent.
    void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    // Bytes of position, normal and tangent per source vertex.
    void SetStride(uint32_t stride) { m_Stride = stride; }
    void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    // 1, 2 or 4.
    void SetBonesPerVertex(uint32_t bones) { m_BonesPerVertex = bones; }

    // Source vertices (stride bytes each) and their influences (an int32 index, or 2 or 4 weights
    // followed by as many int32 indices), uploaded when dirty or when more room was needed.
    virtual void UpdateSourceData(const void* vertexData, const void* boneInfluences, bool dirty) = 0;
    // Column-major 4×4 bone matrices, boneCount of them.
    virtual void UpdateSourceBones(int boneCount, const float* poses) = 0;
    // Queues the skin; the last one of the frame runs the queue.
    virtual void SkinMesh(bool last) = 0;

  protected:
    uint32_t m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    uint32_t m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    uint32_t m_BonesPerVertex = 4;
};
