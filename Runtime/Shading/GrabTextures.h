#pragma once
// The screen copies grab passes make, kept for one camera's rendering: the shared "_GrabTexture"
// (copied again by every unnamed grab pass) and one copy per texture name, which later grab passes
// of the same name reuse. The copies are temporary render textures of the engine's pool. Main thread.
namespace ShaderKit
{
// Copies the current camera's target into the pass's grab texture (or reuses this frame's copy of
// that name) and publishes it as a global texture with a screen-space texture matrix. Nothing
// without a current camera or a temporary texture pool. grabTextureName: -1 for the shared name.
void GrabScreenForPass(int grabTextureName);
// At the end of a camera's rendering: gives every copy back to the pool.
void ReleaseGrabTextures();
// Drops the copies without giving them back (the pool has been emptied).
void ForgetGrabTextures();
} // namespace ShaderKit
