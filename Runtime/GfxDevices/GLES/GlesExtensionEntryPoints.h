#pragma once
// The optional GL entry points of the GLES devices; each null when the driver has none. Filled once
// by the capability detection on the main thread, read-only afterwards.
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

struct GlesExtensionEntryPoints
{
    void(GL_APIENTRY* glPushGroupMarkerEXT)(GLsizei, const GLchar*);
    void(GL_APIENTRY* glPopGroupMarkerEXT)();
    void(GL_APIENTRY* glGenQueries)(GLsizei, GLuint*);
    void(GL_APIENTRY* glDeleteQueries)(GLsizei, const GLuint*);
    void(GL_APIENTRY* glBeginQuery)(GLenum, GLuint);
    void(GL_APIENTRY* glEndQuery)(GLenum);
    void(GL_APIENTRY* glGetQueryObjectuiv)(GLuint, GLenum, GLuint*);
    void(GL_APIENTRY* glGetProgramBinaryOES)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
    void(GL_APIENTRY* glProgramBinaryOES)(GLuint, GLenum, const void*, GLint);
    void* uniformBlockEntries[5]; // the GLES 3 device fills these
    void*(GL_APIENTRY* glMapBufferRange)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
    GLboolean(GL_APIENTRY* glUnmapBuffer)(GLenum);
    void(GL_APIENTRY* glFlushMappedBufferRange)(GLenum, GLintptr, GLsizeiptr);
    void(GL_APIENTRY* glRenderbufferStorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    void(GL_APIENTRY* glAlphaFuncQCOM)(GLenum, GLclampf);
    void(GL_APIENTRY* glDebugMessageControl)(GLenum, GLenum, GLenum, GLsizei, const GLuint*, GLboolean);
    void(GL_APIENTRY* glDebugMessageCallback)(void*, const void*);
    void(GL_APIENTRY* glQueryCounter)(GLuint, GLenum);
    void(GL_APIENTRY* glGetQueryObjectui64v)(GLuint, GLenum, GLuint64*);
    void(GL_APIENTRY* glDiscardFramebufferEXT)(GLenum, GLsizei, const GLenum*);
    void*(GL_APIENTRY* glMapBufferOES)(GLenum, GLenum);
    void(GL_APIENTRY* glResolveMultisampleFramebufferAPPLE)();
    void(GL_APIENTRY* glFramebufferTexture2DMultisample)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
    void(GL_APIENTRY* glDrawBuffersNV)(GLsizei, const GLenum*);
};

GlesExtensionEntryPoints& GetGlesEntryPoints();
// Every entry back to null (engine reset and tests).
void ResetGlesEntryPoints();
// Looks up every entry except the multisampling ones (DetectGLESMultisampling) and the uniform-block
// ones; needs the context current.
void LoadGlesExtensionEntryPoints();
