#pragma once
// Draws one submesh of a mesh from a vertex buffer with whatever pass the device has set.
class Mesh;
class VBO;
class VertexChannelBindings;

// An index past the last submesh draws the last one; a mesh without submeshes draws nothing.
void DrawVBOSubMesh(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int submesh);
