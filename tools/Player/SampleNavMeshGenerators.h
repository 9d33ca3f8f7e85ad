#pragma once
// The generator of sample scenes' navigation meshes ("make navmesh <box>..."): on a NavMesh object,
// walkable axis-aligned boxes of six numbers each (min x y z, max x y z) baked into its "m_MeshData"
// (tools/NavMeshBake); the tops agents can stand on become the mesh. Every OffMeshLink of the scene whose
// two ends are set is baked as a stored connection between its ends' world positions and keeps its
// reference as "m_DtPolyRef".
class SceneBuilder;

void AddSampleNavMeshGenerators(SceneBuilder& builder);
