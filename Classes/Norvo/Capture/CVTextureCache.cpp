/*
 * Answers for CoreVideo's texture caches with false, null or 0, which sends callers to their
 * ordinary textures. The two typed getters check the selected rendering API first and abort on a
 * mismatch, since a GL name and a Metal texture cannot stand for each other.
 * GetTextureFromCVTextureCache picks the getter that fits the API, so it passes that check either
 * way.
 */
#include "Classes/Norvo/Capture/CVTextureCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"

namespace
{
void StopProgramUnless(bool holds, const char* assertion)
{
    if (holds)
        return;
    std::fprintf(stderr, "Assertion failed: %s\n", assertion);
    std::abort();
}
} // namespace

bool CanUseCVTextureCache()
{
    // The platform's texture caches need CoreVideo, which Linux lacks.
    return false;
}

void* CreateCVTextureCache()
{
    return nullptr;
}

void FlushCVTextureCache(void*) {}

void* CreateTextureFromCVTextureCache(void* cache, void* imageBuffer, int, int)
{
    if (!cache || !imageBuffer || !CanUseCVTextureCache())
        return nullptr;
    return nullptr;
}

uint32_t GetGLTextureFromCVTextureCache(void*)
{
    StopProgramUnless(NorvoSelectedRenderingAPI() != apiMetal, "NorvoSelectedRenderingAPI() != apiMetal");
    return 0;
}

void* GetMetalTextureFromCVTextureCache(void*)
{
    StopProgramUnless(NorvoSelectedRenderingAPI() == apiMetal, "NorvoSelectedRenderingAPI() == apiMetal");
    return nullptr;
}

void* GetTextureFromCVTextureCache(void* texture)
{
    if (NorvoSelectedRenderingAPI() == apiMetal)
        return GetMetalTextureFromCVTextureCache(texture);
    // Widened to pointer size before the cast, so the GL name 0 comes out as null.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(GetGLTextureFromCVTextureCache(texture)));
}

void* CreatePixelBufferForCVTextureCache(int, int)
{
    return nullptr;
}

void* CreateCVTextureForSize(void* cache, int width, int height, void** pixelBuffer)
{
    void* buffer = CreatePixelBufferForCVTextureCache(width, height);
    // A caller with no use for the buffer may pass null here.
    if (pixelBuffer)
        *pixelBuffer = buffer;
    return CreateTextureFromCVTextureCache(cache, buffer, width, height);
}
