#pragma once
// The per-camera render loop: turns one camera's culling results into render objects (one per
// material slot), splits them at queue 2500 into an opaque and a transparent queue and draws them
// through the loop of the camera's path (forward, light pre-pass or vertex-lit), with the skybox
// between the two; on the light pre-pass path the forward loop draws the transparent queue and the
// opaque objects the pre-pass could not light. Owned by its camera (CreateRenderLoop
// in the camera's constructor, DeleteRenderLoop in its destructor). Per-render fields are valid only
// inside DoRenderLoop. Main thread only.
//
//     RenderLoop* loop = CreateRenderLoop(camera);
//     DoRenderLoop(*loop, Camera::kRenderPathForward, results, false);
//     ReleaseTemporaryTextures(*loop);
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/RenderObjectData.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
class GfxDevice;
class ImageFilters;
class RenderTexture;
struct CullResults;

struct RenderLoop
{
    Camera* camera = nullptr;
    ImageFilters* imageFilters = nullptr; // owned: the camera's post-processing chain
    CullResults* cullResults = nullptr;
    Matrix4x4f worldToCamera;
    float cameraPixelRect[4] = {0, 0, 0, 0}; // x, y, width, height
    Vector3f cameraPosition;
    bool sortOrthographic = false;
    bool skipRenderables = false;
    bool hasReplacementShader = false;
    int queueRangeStart = 0;           // inclusive
    int queueRangeEnd = 0;             // exclusive
    RenderObjectQueue renderQueues[2]; // [0] opaque, [1] transparent
    // Taken during one render and handed back by ReleaseTemporaryTextures; grows past the usual
    // handful rather than dropping one, which would leak it from the pool.
    std::vector<RenderTexture*> tempTextures;
};

RenderLoop* CreateRenderLoop(Camera& camera);
// A null loop is ignored.
void DeleteRenderLoop(RenderLoop* loop);

// Renders one camera view with the path the camera resolved (Camera::RenderingPath values).
void DoRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results, bool skipRenderables);
// The queue building of DoRenderLoop on its own: per-render fields, then both queues filled.
void BuildRenderQueues(RenderLoop& loop, CullResults& results);

void AddTemporaryTexture(RenderLoop& loop, RenderTexture* texture);
void ReleaseTemporaryTextures(RenderLoop& loop);

// Per-object set-up before every draw: inverse scale, the LOD vector and "ENABLE_LOD_FADE" (off only
// for a fade of exactly 0.999).
void SetupLODFade(GfxDevice& device, float fade, float inverseScale);

// Draws the render manager's queue-positioned renderables of one pass, each at most once and in
// queue order, before the first object of a higher queue.
class RenderablesCursor
{
  public:
    explicit RenderablesCursor(const RenderLoop& loop);
    // Draws what lies in [range start, queue] and was not drawn yet.
    void DrawUpTo(int queue);
    // Draws the rest of the pass's range.
    void DrawRemaining();

  private:
    const RenderLoop& m_Loop;
    int m_Next;
};
