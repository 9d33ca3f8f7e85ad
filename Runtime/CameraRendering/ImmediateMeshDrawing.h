#pragma once
// Puts a mesh on screen at once with whatever pass the device has set: the renderers draw a submesh
// through DrawMeshRaw, the managed Graphics calls draw whole meshes with their own matrix (the device's
// view and world matrices are kept around the draw) and issue procedural draws. Main thread.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class Matrix4x4f;
class Mesh;
class VertexChannelBindings;
struct Quaternionf;
struct Vector3f;

enum : int
{
    kDrawAllSubMeshes = -1,
};

// The mesh's buffer for the channels the pass reads; nothing without one. An index past the last
// submesh draws the last one.
void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int submesh);
// Under the current camera's view, when a camera renders; submesh kDrawAllSubMeshes draws each in turn.
void DrawMeshNowInternal(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int submesh,
                         int transformType);
void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int submesh);
void DrawMeshNowWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int submesh);

// Several instances need instancing support; logged and not drawn otherwise.
void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount);
// Needs instancing and compute support and a buffer with a GPU handle (0: none).
void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID argumentBuffer, uint32_t argumentOffset);
