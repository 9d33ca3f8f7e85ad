#pragma once
// The unscaled kit meshes that mesh colliders on the same Mesh share, cooked on first request. A
// cached entry whose mesh changed its vertex data since (the mesh's collision-data mark) is stale:
// callers then cook a private one. Entries live until ReleaseSharedKitMeshes (module shutdown).
// Main thread only.
class Mesh;

// Null when cooking fails or the entry is stale.
void* GetSharedKitMesh(Mesh& mesh, int kind);
bool IsSharedKitMeshStale(const Mesh& mesh, int kind);
void ReleaseSharedKitMeshes();
