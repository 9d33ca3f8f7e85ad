/*
 * Turns a collected run of vertices into one draw. End chooses where the vertices are read from,
 * points the attributes there, lets the device prepare its state, draws and empties the run; Flush
 * does this in mid-run and starts again in the same mode. Vertex buffers are borrowed from the
 * pool for a single draw, while the quad index buffer is kept between draws.
 */
#include "Runtime/GfxDevices/GLES30/ImmediateModeGLES3.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/ImmediateModeGLES2.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/VertexAttributesGLES3.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

// Position 12, normal 12, colour 4 and 32 coordinates of 12 bytes make 412 without padding; the
// size is also the attribute stride.
static_assert(sizeof(ImmediateVertexGLES3) == 412, "the attributes read 412-byte vertices");

namespace
{
// Smaller runs are drawn from client memory.
const size_t kSmallestPooledRun = 2048;
const int kStoredTexCoords = 32;
enum : int
{
    kLocationPosition = 0,
    kLocationColor = 1,
    kLocationNormal = 2,
    kLocationTexCoord0 = 3,
};

DataBufferPoolGLES30& RunPool()
{
    return DataBufferPoolGLES30::GetPool();
}

// With a pool buffer, base is 0 and the stored address is an offset into it; with buffer 0 it is a
// real client address.
void Feed(VertexAttributeRecordGLES3& record, int location, GLuint buffer, uintptr_t base, size_t offset,
          uint8_t format, uint8_t components)
{
    record.enabledMask |= 1u << location;
    record.buffers[location] = buffer;
    record.attributes[location] = {base + offset, format, components, uint16_t(sizeof(ImmediateVertexGLES3))};
}
} // namespace

ImmediateModeGLES3::~ImmediateModeGLES3()
{
    RunPool().Release(m_QuadIndexBuffer);
}

void ImmediateModeGLES3::SetTexCoordAll(float x, float y, float z)
{
    // Clamped to 0..32 because it bounds the index into texCoords; only the first 8 of these are
    // sent.
    const int limit = GetGraphicsCaps().maxTexCoords;
    const int count = limit < 0 ? 0 : (limit < kStoredTexCoords ? limit : kStoredTexCoords);
    for (int i = 0; i < count; ++i)
    {
        m_Current.texCoords[i][0] = x;
        m_Current.texCoords[i][1] = y;
        m_Current.texCoords[i][2] = z;
    }
}

void ImmediateModeGLES3::SetTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= kSentTexCoords)
    {
        NORVO_ERROR("Invalid unit for texcoord");
        return;
    }
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

bool ImmediateModeGLES3::RunIsFull() const
{
    return ImmediateRunIsFull(m_Vertices.size(), m_Mode);
}

void ImmediateModeGLES3::Flush(GfxDevice& device, DeviceStateGLES20& state)
{
    // As on the GLES 2 device: a strip's next triangle needs the two vertices before it.
    ImmediateVertexGLES3 carried[2];
    // The two vertices are copied out before End clears m_Vertices and go back in after Begin.
    const bool strip = m_Mode == kPrimitiveTriangleStrip && m_Vertices.size() >= 2;
    if (strip)
        std::memcpy(carried, &m_Vertices[m_Vertices.size() - 2], sizeof(carried));
    End(device, state);
    Begin(m_Mode);
    if (strip)
        m_Vertices.insert(m_Vertices.end(), carried, carried + 2);
}

DataBufferGLES30* ImmediateModeGLES3::QuadIndexBuffer()
{
    if (m_QuadIndexBuffer != nullptr)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices;
    indices.reserve(kQuadIndexBytes / sizeof(uint16_t));
    // Quad 0 gives 1,2,0 and 2,3,0; quad 1 gives 5,6,4 and 6,7,4. The 3,072 indices are 512 whole
    // quads, so the size test stops exactly on a quad, and the highest index, 2,047, fits 16 bits.
    for (uint32_t v = 0; indices.size() < kQuadIndexBytes / sizeof(uint16_t); v += 4)
        for (uint32_t offset : {1u, 2u, 0u, 2u, 3u, 0u})
            indices.push_back(uint16_t(v + offset));
    m_QuadIndexBuffer = RunPool().Acquire(kQuadIndexBytes, kBufferStaticIndices);
    m_QuadIndexBuffer->SetData(kQuadIndexBytes, indices.data());
    return m_QuadIndexBuffer;
}

void ImmediateModeGLES3::End(GfxDevice& device, DeviceStateGLES20& state)
{
    const uint32_t n = uint32_t(m_Vertices.size());
    if (n == 0)
        return;
    const size_t bytes = size_t(n) * sizeof(ImmediateVertexGLES3);
    DataBufferGLES30* vertices = nullptr;
    // Five vertices (2,060 bytes) reach the limit, four (1,648) do not, so a lone quad is drawn
    // from client memory.
    if (bytes >= kSmallestPooledRun)
    {
        vertices = RunPool().Acquire(int32_t(bytes), kBufferDynamicVertices);
        vertices->Upload(0, int32_t(bytes), m_Vertices.data());
    }
    const GLuint buffer = vertices != nullptr ? vertices->GetName() : 0;
    const uintptr_t base = vertices != nullptr ? 0 : reinterpret_cast<uintptr_t>(m_Vertices.data());

    VertexAttributeRecordGLES3 record;
    Feed(record, kLocationPosition, buffer, base, offsetof(ImmediateVertexGLES3, position), 0, 3);
    Feed(record, kLocationColor, buffer, base, offsetof(ImmediateVertexGLES3, color), 2, 4);
    Feed(record, kLocationNormal, buffer, base, offsetof(ImmediateVertexGLES3, normal), 0, 3);
    // InitGLES30Caps caps maxVertexAttribs at 11, so locations 3 to 10 can take all eight
    // coordinates; a limit of 8 would send only the first five.
    for (int i = 0; i < kSentTexCoords && kLocationTexCoord0 + i < GetGraphicsCapsGLES().maxVertexAttribs; ++i)
        Feed(record, kLocationTexCoord0 + i, buffer, base,
             offsetof(ImmediateVertexGLES3, texCoords) + size_t(i) * sizeof(float[3]), 0, 3);

    // Every immediate vertex carries its colour.
    state.useVertexColor = 1;
    SetCurrentPrimitiveType(state, m_Mode == kPrimitiveQuads ? kPrimitiveTriangles : m_Mode);
    device.BeforeDrawCall(true);
    ApplyVertexAttributesGLES3(state, record);

    DataBufferGLES30* quads = m_Mode == kPrimitiveQuads ? QuadIndexBuffer() : nullptr;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads != nullptr ? quads->GetName() : 0);
    DrawImmediateRun(device, m_Mode, n);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    if (quads != nullptr)
        quads->MarkUsed();
    if (vertices != nullptr)
    {
        vertices->MarkUsed();
        RunPool().Release(vertices);
    }
    // Cleared only after the draw, because a small run's attributes point into this vector.
    m_Vertices.clear();
}

void ImmediateModeGLES3::ForgetBuffers()
{
    if (m_QuadIndexBuffer != nullptr)
    {
        // Deleted rather than released, so the pool does not get back a buffer whose GL name went
        // with the context.
        m_QuadIndexBuffer->ForgetName();
        delete m_QuadIndexBuffer;
    }
    m_QuadIndexBuffer = nullptr;
}
