#pragma once
// Registers the classes of the mesh library (Mesh).
void RegisterMeshRenderingClasses();
