/*
 * Fills one shared table of optional GL functions by asking the driver for each name. Callers
 * reach the table through its accessor and test an entry for null before using it. Loading needs a
 * current context, and some functions are tried under several names, with the first hit kept.
 */
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"

#include <cstring>
#include <string>

#include "Runtime/GfxDevices/GLES/GetGLProcAddress.h"

static GlesExtensionEntryPoints s_EntryPoints;

GlesExtensionEntryPoints& GetGlesEntryPoints()
{
    return s_EntryPoints;
}

void ResetGlesEntryPoints()
{
    // Zeroing the bytes works because the table holds nothing but pointers.
    std::memset(&s_EntryPoints, 0, sizeof(s_EntryPoints));
}

// The cast gives the address the field's declared type, so that signature must match the driver's
// function; the compiler cannot check it.
template <typename Entry> static void Lookup(Entry& entry, const char* name)
{
    entry = reinterpret_cast<Entry>(GetGLProcAddress(name));
}

// The base name, then with each vendor suffix while still missing.
template <typename Entry> static void LookupWithSuffixes(Entry& entry, const char* base)
{
    static const char* const suffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    // Cleared first so that a second load does not keep an old address. For glGenQueries the tries
    // are glGenQueries, glGenQueriesKHR, glGenQueriesOES and so on.
    entry = nullptr;
    for (const char* suffix : suffixes)
    {
        if (entry)
            break;
        Lookup(entry, (std::string(base) + suffix).c_str());
    }
}

void LoadGlesExtensionEntryPoints()
{
    GlesExtensionEntryPoints& e = s_EntryPoints;
    Lookup(e.glPushGroupMarkerEXT, "glPushGroupMarkerEXT");
    Lookup(e.glPopGroupMarkerEXT, "glPopGroupMarkerEXT");
    Lookup(e.glAlphaFuncQCOM, "glAlphaFuncQCOM");
    Lookup(e.glQueryCounter, "glQueryCounterEXT");
    if (!e.glQueryCounter)
        Lookup(e.glQueryCounter, "glQueryCounterNV");
    Lookup(e.glGetQueryObjectui64v, "glGetQueryObjectui64vEXT");
    if (!e.glGetQueryObjectui64v)
        Lookup(e.glGetQueryObjectui64v, "glGetQueryObjectui64vNV");
    Lookup(e.glDebugMessageControl, "glDebugMessageControlKHR");
    Lookup(e.glDebugMessageCallback, "glDebugMessageCallbackKHR");
    // The plain names are tried only when both KHR names are missing, so the pair is not mixed
    // from two sources.
    if (!e.glDebugMessageControl && !e.glDebugMessageCallback)
    {
        Lookup(e.glDebugMessageControl, "glDebugMessageControl");
        Lookup(e.glDebugMessageCallback, "glDebugMessageCallback");
    }
    LookupWithSuffixes(e.glGenQueries, "glGenQueries");
    LookupWithSuffixes(e.glDeleteQueries, "glDeleteQueries");
    LookupWithSuffixes(e.glBeginQuery, "glBeginQuery");
    LookupWithSuffixes(e.glEndQuery, "glEndQuery");
    LookupWithSuffixes(e.glGetQueryObjectuiv, "glGetQueryObjectuiv");
    LookupWithSuffixes(e.glMapBufferRange, "glMapBufferRange");
    LookupWithSuffixes(e.glFlushMappedBufferRange, "glFlushMappedBufferRange");
    LookupWithSuffixes(e.glUnmapBuffer, "glUnmapBuffer");
    // A name that already ends in a suffix is found by the first, empty suffix.
    LookupWithSuffixes(e.glDiscardFramebufferEXT, "glDiscardFramebufferEXT");
    LookupWithSuffixes(e.glMapBufferOES, "glMapBufferOES");
    LookupWithSuffixes(e.glDrawBuffersNV, "glDrawBuffersNV");
    Lookup(e.glGetProgramBinaryOES, "glGetProgramBinaryOES");
    Lookup(e.glProgramBinaryOES, "glProgramBinaryOES");
}
