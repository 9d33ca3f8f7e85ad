/*
 * Stream modes and lock flags are read here behind one range check; a bad index logs an error and
 * reads as no access or unlocked.
 */
#include "Runtime/Objects/Geometry/VBO.h"

#include "Runtime/Foundation/Log/LogAssert.h"

VBO::VBO() : m_StreamModes{}, m_StreamLocked{}, m_IndicesDynamic(false) {}

VBO::~VBO()
{
    // A linked buffer must leave before its memory goes, or its neighbours would still point at
    // it.
    RemoveFromList();
}

bool VBO::IsValidStream(int stream)
{
    if (stream >= 0 && stream < kMaxVertexStreams)
        return true;
    NORVO_ERROR("Vertex buffer stream index out of range");
    return false;
}

void VBO::SetStreamMode(int stream, VBOStreamMode mode)
{
    if (IsValidStream(stream))
        m_StreamModes[stream] = mode;
}

VBOStreamMode VBO::GetStreamMode(int stream) const
{
    return IsValidStream(stream) ? (VBOStreamMode)m_StreamModes[stream] : kStreamModeNoAccess;
}

bool VBO::IsStreamLocked(int stream) const
{
    return IsValidStream(stream) && m_StreamLocked[stream];
}
