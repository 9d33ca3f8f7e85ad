/*
 * Draws vertices collected one at a time by copying a whole run into dynamic buffer memory and
 * issuing a single draw call. End does the work: it uploads the run, points the attribute arrays
 * at it, lets the device apply its state, draws, and unbinds everything again. Long runs are split
 * by Flush, which ends the run and begins another in the same mode. Quads are drawn as indexed
 * triangles through an index buffer that is built once and kept.
 */
#include "Runtime/GfxDevices/GLES/ImmediateModeGLES2.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

static_assert(sizeof(ImmediateVertexGLES2) == 124, "the attribute arrays read 124-byte vertices");

namespace
{
// Vertex components as the attribute-array mask counts them; attribute = component - 1 up to the
// normal, component - 2 for texture coordinates.
enum : int
{
    kComponentPosition = 1,
    kComponentColor = 2,
    kComponentNormal = 3,
    kComponentTexCoord0 = 5,
};

const size_t kLongestRun = 2043;
} // namespace

uint8_t ImmediateColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // The fraction is cut off, not rounded: 0.5 gives 127.
    return uint8_t(value * 255.0f);
}

bool ImmediateRunIsFull(size_t n, GfxPrimitiveType mode)
{
    if (n <= kLongestRun)
        return false;
    // A run may only be cut between whole primitives. Triangles therefore stop at 2046 vertices,
    // the first multiple of 3 above the limit, and the other modes at 2044. The second number is
    // even, which strips depend on when they are split.
    return mode == kPrimitiveTriangles ? n % 3 == 0 : n % 4 == 0;
}

void DrawImmediateRun(GfxDevice& device, GfxPrimitiveType mode, uint32_t n)
{
    const uint64_t start = GetAbsoluteTimeTicks();
    uint32_t triangles = 0;
    switch (mode)
    {
    case kPrimitiveTriangles:
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(n));
        triangles = n / 3;
        break;
    case kPrimitiveTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(n));
        triangles = n >= 2 ? n - 2 : 0;
        break;
    case kPrimitiveQuads:
        // Whole quads only: a partial one would index past the collected vertices.
        glDrawElements(GL_TRIANGLES, GLsizei(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        triangles = n / 4 * 2;
        break;
    case kPrimitiveLines:
        glDrawArrays(GL_LINES, 0, GLsizei(n));
        // Lines have no triangles, so the line count goes into that statistic.
        triangles = n / 2;
        break;
    default:
        return;
    }
    device.GetFrameStats().AddDraw(triangles, n, int64_t(GetAbsoluteTimeTicks() - start));
}

ImmediateModeGLES2::~ImmediateModeGLES2()
{
    // Needs the GL context current, but only if quads were ever drawn.
    if (m_QuadIndexBuffer != 0)
        glDeleteBuffers(1, &m_QuadIndexBuffer);
}

void ImmediateModeGLES2::SetTexCoordAll(float x, float y, float z)
{
    for (float(&coord)[3] : m_Current.texCoords)
    {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void ImmediateModeGLES2::SetTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= kTexCoordCount)
    {
        NORVO_ERROR("Invalid unit for texcoord");
        return;
    }
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

bool ImmediateModeGLES2::RunIsFull() const
{
    return ImmediateRunIsFull(m_Vertices.size(), m_Mode);
}

void ImmediateModeGLES2::Flush(GfxDevice& device, DeviceStateGLES20& state, DynamicGLES2VBO& dynamic)
{
    // A strip's next triangle needs the two vertices before it; the run length is even, so the
    // new run keeps the winding.
    ImmediateVertexGLES2 carried[2];
    const bool strip = m_Mode == kPrimitiveTriangleStrip && m_Vertices.size() >= 2;
    // Saved before End, which empties m_Vertices, and put back after Begin as the first two
    // vertices of the new run.
    if (strip)
        std::memcpy(carried, &m_Vertices[m_Vertices.size() - 2], sizeof(carried));
    End(device, state, dynamic);
    Begin(m_Mode);
    if (strip)
        m_Vertices.insert(m_Vertices.end(), carried, carried + 2);
}

// Leaves the element buffer binding at 0 when it has to create the buffer, so callers must bind
// the result themselves.
GLuint ImmediateModeGLES2::QuadIndexBuffer()
{
    if (m_QuadIndexBuffer != 0)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices;
    indices.reserve(kQuadIndexBytes / sizeof(uint16_t));
    for (uint32_t v = 0; indices.size() < kQuadIndexBytes / sizeof(uint16_t); v += 4)
        for (uint32_t offset : {1u, 2u, 0u, 2u, 3u, 0u})
            indices.push_back(uint16_t(v + offset));
    glGenBuffers(1, &m_QuadIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadIndexBytes, indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return m_QuadIndexBuffer;
}

// With a vertex buffer bound, base is null and the pointers are plain offsets; otherwise base is
// the client memory holding the vertices.
void ImmediateModeGLES2::SetUpAttributes(DeviceStateGLES20& state, const uint8_t* base)
{
    const GLsizei stride = GLsizei(sizeof(ImmediateVertexGLES2));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(ImmediateVertexGLES2, position));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(ImmediateVertexGLES2, normal));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(ImmediateVertexGLES2, color));
    uint32_t enabled = 1u << kComponentPosition | 1u << kComponentNormal | 1u << kComponentColor;

    const int units = GetGraphicsCaps().maxTexImageUnits;
    const int coords = units < kTexCoordCount ? units : kTexCoordCount;
    // Texture coordinates start at attribute 3, so the attribute limit can cut them short: with 8
    // attributes at most five sets are enabled.
    for (int i = 0; i < coords && i + 3 < GetGraphicsCapsGLES().maxVertexAttribs; ++i)
    {
        const GLuint attribute = GLuint(i + 3);
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(ImmediateVertexGLES2, texCoords) + size_t(i) * sizeof(float[3]));
        enabled |= 1u << (kComponentTexCoord0 + i);
    }
    // Records what was just enabled directly through GL, so that the shared state agrees with the
    // driver.
    state.enabledAttribArrays = enabled;
}

void ImmediateModeGLES2::End(GfxDevice& device, DeviceStateGLES20& state, DynamicGLES2VBO& dynamic)
{
    const uint32_t n = uint32_t(m_Vertices.size());
    if (n == 0)
        return;
    DisableAllVertexAttribArrays(state);
    const size_t bytes = size_t(n) * sizeof(ImmediateVertexGLES2);
    uint8_t* scratch = dynamic.GetDynamicScratchMemory(GL_ARRAY_BUFFER, bytes);
    std::memcpy(scratch, m_Vertices.data(), bytes);
    // Fetched before the bindings below, because building the quad indices resets the element
    // buffer binding.
    const GLuint quads = m_Mode == kPrimitiveQuads ? QuadIndexBuffer() : 0;
    const GLuint vertexBuffer = dynamic.FinishDynamicScratch();
    // glVertexAttribPointer captures the array buffer bound at the time of the call, so this must
    // precede SetUpAttributes. A buffer of 0 means the vertices are read from scratch directly.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads);
    SetUpAttributes(state, vertexBuffer != 0 ? nullptr : scratch);

    // Every immediate vertex carries its colour.
    state.useVertexColor = 1;
    // Set before BeforeDrawCall, and as triangles for quads because that is what the draw call
    // issues.
    SetCurrentPrimitiveType(state, m_Mode == kPrimitiveQuads ? kPrimitiveTriangles : m_Mode);
    device.BeforeDrawCall(true);

    DrawImmediateRun(device, m_Mode, n);

    // A buffer left bound here would make later client-memory pointers count as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttribArrays(state);
    m_Vertices.clear();
}
