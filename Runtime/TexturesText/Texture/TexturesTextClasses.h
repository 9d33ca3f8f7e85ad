#pragma once
// Registers the texture classes of this library (Texture, Texture2D, Cubemap, Texture3D, SparseTexture, Font, ...).
void RegisterTexturesTextClasses();
