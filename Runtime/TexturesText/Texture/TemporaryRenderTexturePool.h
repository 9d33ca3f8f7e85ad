#pragma once
// The engine-wide pool of short-lived render textures behind RenderTexture.GetTemporary and
// ReleaseTemporary. A request is served by the oldest released texture that matches it exactly, or
// by a new one; released textures stay alive and are destroyed after more than `maxAge` Cleanup
// calls without a request. The pool owns every texture it made (textures are named by instance id);
// deleting the pool leaves them to the object registry, so shutdown runs Cleanup(0) first.
//
//   RenderTexture* rt = GetTemporaryRenderTexturePool().GetTempBuffer(256, 256, kDepthFormat24, 0, 0, 0, 1);
//   ... render into rt ...
//   GetTemporaryRenderTexturePool().ReleaseTempBuffer(rt);
//
// One instance, from engine start-up without graphics to shutdown. Main thread only.
#include <cstdint>
#include <list>
#include <set>

class RenderTexture;

enum : uint32_t
{
    kTempBufferCube = 1 << 0,
    kTempBufferDiscardOnReuse = 1 << 1,
    kTempBufferDepthSurfaceOption = 1 << 2,
};

class TemporaryRenderTexturePool
{
  public:
    // Width or height below 1 takes the current camera's size (-n: divided by n). Read/write mode: 0
    // project colour space, 1 linear, 2 sRGB. Null, without a message, for an impossible request.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags, int readWrite,
                                 int antiAliasing);
    // Null is ignored; a texture the pool did not hand out is refused with a message.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame and destroys free textures older than maxAge frames.
    void Cleanup(int maxAge);
    // Destroys every texture of the pool, free and in use.
    void ReleaseAll();

    int GetCreatedCount() const { return m_CreatedCount; }
    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetInUseCount() const { return m_InUse.size(); }

  private:
    struct FreeEntry
    {
        int frame;
        int instanceID;
    };
    std::list<FreeEntry> m_Free; // oldest release first
    std::set<int> m_InUse;
    int m_Frame = 0;
    int m_CreatedCount = 0;
};

// Start-up creates the pool; shutdown runs Cleanup(0) and deletes it.
void InitTemporaryRenderTexturePool();
void ReleaseTemporaryRenderTexturePool();
// Only between the two calls above.
TemporaryRenderTexturePool& GetTemporaryRenderTexturePool();
bool HasTemporaryRenderTexturePool();
