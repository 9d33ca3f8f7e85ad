#include "Runtime/GfxDevices/GLES/GetGLProcAddress.h"

#include <EGL/egl.h>
#include <dlfcn.h>

void* GetGLProcAddress(const char* name)
{
    if (!name || !*name)
        return nullptr;
    static void* const process = dlopen(nullptr, RTLD_LOCAL | RTLD_LAZY);
    if (process)
        if (void* address = dlsym(process, name))
            return address;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
