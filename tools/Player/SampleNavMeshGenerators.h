#pragma once
// The generator of sample scenes' navigation meshes ("make navmesh <box>..."): on a NavMesh object,
// walkable axis-aligned boxes of six numbers each (min x y z, max x y z) baked into its "m_MeshData"
// (tools/NavMeshBake); the tops agents can stand on become the mesh.
class SceneBuilder;

void AddSampleNavMeshGenerators(SceneBuilder& builder);
