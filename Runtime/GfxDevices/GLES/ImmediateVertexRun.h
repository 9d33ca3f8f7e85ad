#pragma once
// The vertices a begin/vertex/end run collects, shared by both GLES devices' immediate modes, which
// differ only in their vertex layout: the current normal, colour and coordinates go in with each
// vertex. GL context thread only.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

// A colour channel clamped to 0…1 and truncated to a byte.
uint8_t ImmediateColorByte(float value);

template <class Vertex> class ImmediateVertexRun
{
  public:
    ImmediateVertexRun()
    {
        std::memset(&m_Current, 0, sizeof(m_Current));
        std::memset(m_Current.color, 255, sizeof(m_Current.color));
    }

    void Begin(GfxPrimitiveType mode)
    {
        m_Mode = mode;
        m_Vertices.clear();
    }
    // The vertex goes in with the current normal, colour and coordinates.
    void AddVertex(float x, float y, float z)
    {
        m_Current.position[0] = x;
        m_Current.position[1] = y;
        m_Current.position[2] = z;
        m_Vertices.push_back(m_Current);
    }
    void SetNormal(float x, float y, float z)
    {
        m_Current.normal[0] = x;
        m_Current.normal[1] = y;
        m_Current.normal[2] = z;
    }
    // Channels clamp to 0…1 and truncate to bytes.
    void SetColor(float r, float g, float b, float a)
    {
        m_Current.color[0] = ImmediateColorByte(r);
        m_Current.color[1] = ImmediateColorByte(g);
        m_Current.color[2] = ImmediateColorByte(b);
        m_Current.color[3] = ImmediateColorByte(a);
    }

    size_t GetVertexCount() const { return m_Vertices.size(); }
    const Vertex& GetCurrent() const { return m_Current; }

  protected:
    std::vector<Vertex> m_Vertices;
    Vertex m_Current;
    GfxPrimitiveType m_Mode = kPrimitiveTriangles;
};
