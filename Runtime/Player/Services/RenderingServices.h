#pragma once
// What the player loop, start-up and shutdown need of rendering (cameras, renderers, render textures,
// text meshes, particles, procedural textures), which lives above this library. Filled by the
// application's assembly point (InstallEngineServices); a null slot does nothing. Main thread only;
// written while no frame runs.
class Object;
namespace Norvo
{
class Component;
}

struct RenderingServices
{
    typedef void (*Function)();

    Function proceduralIntegrateMainThread = nullptr;
    // Level loading and procedural materials: the loading manager's update hands finished procedural
    // work over while materials of the level load are still generating; a level load marks its start
    // (loading thread), and waits after reading the level's objects until its procedural materials are
    // generated (loading thread).
    Function proceduralIntegrateWhileLoading = nullptr;
    Function proceduralBeginLevelLoad = nullptr;
    Function proceduralWaitForLoading = nullptr;
    // Uploads the textures that threaded loading read and queued; main thread.
    Function uploadQueuedTextures = nullptr;
    Function updateVisibility = nullptr;
    void (*renderTexturePoolGarbageCollect)(int unusedFrames) = nullptr;
    Function createRenderTexturePool = nullptr;
    Function destroyRenderTexturePool = nullptr;
    // Destroys every texture of the pool, free or in use, and empties it.
    Function releaseRenderTexturePoolTextures = nullptr;
    Function textMeshGarbageCollect = nullptr;
    // Advances the frame number that marks the glyphs a frame uses.
    Function advanceFontFrame = nullptr;
    Function textMeshFlush = nullptr;
    Function particlesBeginUpdateAll = nullptr;
    Function particleEmittersUpdate = nullptr;
    Function particlesEndUpdateAll = nullptr;
    Function particlesSyncJobs = nullptr;
    Function renderersUpdateQueue = nullptr;
    Function skinnedMeshesUpdate = nullptr;
    Function renderCameras = nullptr;
    Function releaseIntermediate = nullptr;
    // Joins a screenshot write still running, so the world's teardown cuts none off.
    Function waitForScreenshotWriter = nullptr;
    // Graphics-initialise callbacks of the classes above this library.
    Function initializeClassesGraphics = nullptr;
    // The mesh filter's shared mesh becomes the built-in mesh of that file name; none when it is missing.
    void (*setBuiltinSharedMesh)(Norvo::Component& meshFilter, const char* builtinMeshName) = nullptr;
    // Material 0 of the renderer becomes the shared default material of primitives.
    void (*setDefaultMaterial)(Norvo::Component& renderer) = nullptr;

    // The lightmaps that an additive scene load merges; null slots: a loaded scene has no lightmaps.
    int (*lightmapCount)(Object* lightmapSettings) = nullptr;
    // 0 single, 1 dual, 2 directional, 3 RNM.
    int (*lightmapsMode)(Object* lightmapSettings) = nullptr;
    // Appends the loaded settings' lightmaps to the current ones (at most 254 in all).
    void (*appendLightmaps)(Object* current, Object* loaded) = nullptr;
    // A renderer's lightmap index as stored: 0 to 253 in a lightmap, 254 and 255 not.
    int (*rendererLightmapIndex)(Object* renderer) = nullptr;
    void (*setRendererLightmapIndex)(Object* renderer, int index) = nullptr;

    // A script behaviour's "OnRenderImage" joins and leaves the post-processing chain of the camera
    // on its game object; nothing happens without a camera there. render receives the chain's
    // source and destination render textures (destination null: the screen).
    typedef void (*ScriptImageFilterRender)(Norvo::Component& behaviour, Object* source, Object* destination);
    void (*addImageFilter)(Norvo::Component& behaviour, ScriptImageFilterRender render, bool transformsToLDR,
                           bool afterOpaque) = nullptr;
    void (*removeImageFilter)(Norvo::Component& behaviour) = nullptr;

    // A script behaviour with "OnRenderObject" joins and leaves the render manager's list; every camera
    // render then calls render for it once, after its render loop.
    typedef void (*ScriptRenderObject)(Norvo::Component& behaviour);
    void (*addRenderObjectBehaviour)(Norvo::Component& behaviour, ScriptRenderObject render) = nullptr;
    void (*removeRenderObjectBehaviour)(Norvo::Component& behaviour) = nullptr;
};

RenderingServices& GetRenderingServices();
