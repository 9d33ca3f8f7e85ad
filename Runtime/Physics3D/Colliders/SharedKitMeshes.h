#pragma once
// The unscaled kit meshes that mesh colliders on the same Mesh share: the Mesh keeps them (cooked while
// loading or on first request) and frees them with its resources. A kept mesh whose Mesh changed its
// vertex data since (the mesh's collision-data mark) is stale: callers then cook a private one. Main
// thread only.
class Mesh;

// Null when cooking fails or the kept mesh is stale.
void* GetSharedKitMesh(Mesh& mesh, int kind);
bool IsSharedKitMeshStale(const Mesh& mesh, int kind);
// Before the kit goes: every Mesh forgets the kit meshes it keeps, which the kit frees itself.
void ForgetSharedKitMeshes();
