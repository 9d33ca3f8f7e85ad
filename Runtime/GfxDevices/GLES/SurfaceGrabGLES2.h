#pragma once
// Copies a rectangle of the bound framebuffer into a colour surface's texture, at its origin.
// Nothing for a missing or external destination, or one without a texture. Main thread only.
struct RenderSurfaceGLES2;

void GrabIntoRenderSurfaceGLES2(RenderSurfaceGLES2* destination, int x, int y, int width, int height);
