#pragma once
// An empty class registry with the object core and the mesh classes, and an empty mesh id pool, for
// tests that make meshes. Stop destroys every object left and empties the registry again.
void StartMeshTestRegistry();
void StopMeshTestRegistry();
