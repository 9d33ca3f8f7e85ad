/*
 * Copies framebuffer pixels into the texture behind a colour surface, once the name map yields a
 * GL name for it.
 */
#include "Runtime/GfxDevices/GLES/SurfaceGrabGLES2.h"

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"

void GrabIntoRenderSurfaceGLES2(RenderSurfaceGLES2* destination, int x, int y, int width, int height)
{
    if (destination == nullptr || destination->external || destination->textureID == 0)
        return;
    const GLuint texture = GLuint(GetGLTextureNameMap().Find(destination->textureID));
    if (texture == 0)
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Level 0 must already have storage covering the rectangle, since this call writes into a
    // texture and allocates nothing.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}
