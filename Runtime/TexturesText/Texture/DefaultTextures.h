#pragma once
// The device ids of the built-in default textures, one per texture dimension code (0-5). Whoever
// creates the default textures records them here; 0 until then. Main thread.
void SetDefaultTextureID(int dimension, int textureID);
// 0 for a dimension without a default texture or out of range.
int GetDefaultTextureID(int dimension);
void ResetDefaultTextureIDs();
