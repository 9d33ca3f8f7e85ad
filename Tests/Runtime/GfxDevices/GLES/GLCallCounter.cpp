/*
 * Defines three GL entry points in the test binary, which add to one shared set of counters and
 * then forward to the driver's functions.
 */
#include "Tests/Runtime/GfxDevices/GLES/GLCallCounter.h"

#include <dlfcn.h>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

namespace
{
GLCallCounts g_Calls;

// RTLD_NEXT searches the libraries after this one, so the lookup finds the driver's function
// instead of the wrapper itself.
template <typename Function> Function Driver(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

GLCallCounts GetGLCallCounts()
{
    return g_Calls;
}

extern "C" GL_APICALL void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* buffers)
{
    static const auto driver = Driver<void(GL_APIENTRY*)(GLsizei, GLuint*)>("glGenBuffers");
    // A negative count adds nothing.
    g_Calls.generatedNames += uint64_t(n > 0 ? n : 0);
    driver(n, buffers);
}

extern "C" GL_APICALL void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    static const auto driver = Driver<void(GL_APIENTRY*)(GLenum, GLsizeiptr, const void*, GLenum)>("glBufferData");
    g_Calls.dataUploads += 1;
    driver(target, size, data, usage);
}

extern "C" GL_APICALL void GL_APIENTRY glFinish()
{
    static const auto driver = Driver<void(GL_APIENTRY*)()>("glFinish");
    g_Calls.finishes += 1;
    driver();
}
