#pragma once
// Registers the renderer components (Renderer, MeshFilter, MeshRenderer, SpriteRenderer, TextMesh).
void RegisterRenderersClasses();

// The assembly point's part for this library: the pending-renderer pass of the frame, the LOD
// groups' bounds hooks and the rendering services the player and loading call.
void InstallRenderersServices();

// Empties the tables this library filled; the engine-wide reset calls it.
void ResetRenderersGlobals();
