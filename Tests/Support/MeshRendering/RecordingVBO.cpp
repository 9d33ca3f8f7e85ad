/*
 * Stores uploads and draws in plain members, and routes the mesh code's buffer creation to these
 * recorders through a table of function pointers.
 */
#include "Tests/Support/MeshRendering/RecordingVBO.h"

RecordingVBOServices* RecordingVBOServices::s_Current = nullptr;

void RecordingVBO::UploadVertices(const VertexBufferData& data)
{
    ++vertexUploads;
    vertexLayout = data;
    // Null data gives an empty range and so clears the bytes of the upload before.
    vertexBytes.assign(data.data, data.data ? data.data + data.dataSize : data.data);
}

void RecordingVBO::UploadIndices(const IndexBufferData& data)
{
    ++indexUploads;
    indices.assign(data.indices, data.indices ? data.indices + data.count : data.indices);
    topologyMask = data.carried;
}

void RecordingVBO::DrawRange(const VertexChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount,
                             GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    draws.push_back({firstIndexByte, indexCount, static_cast<int>(topology), firstVertex, vertexCount});
}

RecordingVBOServices::RecordingVBOServices()
{
    // The table takes plain functions with no object argument, so Create and Delete find their
    // instance here. Only one instance should live at a time.
    s_Current = this;
    MeshDeviceServices services;
    services.createVBO = &Create;
    services.deleteVBO = &Delete;
    SetMeshDeviceServices(services);
}

RecordingVBOServices::~RecordingVBOServices()
{
    SetMeshDeviceServices(MeshDeviceServices());
    s_Current = nullptr;
}

VBO* RecordingVBOServices::Create()
{
    s_Current->m_Owned.emplace_back(new RecordingVBO);
    s_Current->m_Created.push_back(s_Current->m_Owned.back().get());
    return s_Current->m_Created.back();
}

void RecordingVBOServices::Delete(VBO* vbo)
{
    RecordingVBO* recording = static_cast<RecordingVBO*>(vbo);
    // Marks the buffer without freeing it, so pointers in Created stay good; a repeated delete is
    // counted once.
    if (!recording->deleted)
        ++s_Current->m_Deleted;
    recording->deleted = true;
}
