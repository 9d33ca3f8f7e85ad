#pragma once
// Registers the classes of the mesh library (Mesh, Pipeline).
void RegisterMeshRenderingClasses();

// Empties this library's service table; the engine-wide reset calls it.
void ResetMeshRenderingGlobals();
