#pragma once
// The GLES 2 API with its extension enums; GLES 3 entry points are looked up where used.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// Drops the errors a rejected request left behind, so they do not surface at the next caller.
inline void DiscardGLErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}
