#pragma once
// Resolving a multisampled colour surface into a texture. Only colour surfaces drawn into a render
// buffer resolve into one with a texture; anything else is reported as a warning and left alone.
// Main thread only.
class RenderTargetBindingGLES2;
struct RenderSurfaceGLES2;

void ResolveRenderSurfaceGLES2(RenderTargetBindingGLES2& targets, RenderSurfaceGLES2* source,
                               RenderSurfaceGLES2* destination);
