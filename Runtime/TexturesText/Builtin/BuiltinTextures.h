#pragma once
// The tiny procedural textures the engine makes once after the graphics device exists (white, black,
// red, grey, bump, grey ramp, random rotations, dither mask, light attenuation, halo falloff and one
// neutral texture per dimension), so that shaders always find a valid texture. They live for the
// whole run (hide flags 13) and are bound to the device's built-in texture properties through the
// texture services. Main thread.
class Texture;
class Texture2D;
class Texture3D;
class Cubemap;

// Runs once; later calls do nothing until ResetBuiltinTextures.
void InitializeBuiltinTextures();
// Forgets the textures (engine reset; the objects die with the registry).
void ResetBuiltinTextures();

namespace BuiltinTextures
{
// Null before InitializeBuiltinTextures. The 3D ones stay null without volume-texture support.
Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetRedTexture();
Texture2D* GetGreyTexture();
Texture2D* GetBumpTexture();
Texture2D* GetGreyRampTexture();
Texture2D* GetRandomRotationTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetHaloFalloffTexture();
Texture2D* GetNeutral2DTexture();
Texture3D* GetNeutral3DTexture();
Cubemap* GetNeutralCubeTexture();
Texture3D* GetDitherMaskTexture();
int GetBlackTextureID();
} // namespace BuiltinTextures
