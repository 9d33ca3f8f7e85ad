#pragma once
// What the player loop, start-up and shutdown need of rendering (cameras, renderers, render textures,
// text meshes, particles, procedural textures), which lives above this library. Filled by the
// application's assembly point (InstallEngineServices); a null slot does nothing. Main thread only;
// written while no frame runs.
namespace Norvo
{
class Component;
}

struct RenderingServices
{
    typedef void (*Function)();

    Function proceduralIntegrateMainThread = nullptr;
    Function updateVisibility = nullptr;
    void (*renderTexturePoolGarbageCollect)(int unusedFrames) = nullptr;
    Function createRenderTexturePool = nullptr;
    Function destroyRenderTexturePool = nullptr;
    // Destroys every texture of the pool, free or in use, and empties it.
    Function releaseRenderTexturePoolTextures = nullptr;
    Function textMeshGarbageCollect = nullptr;
    Function textMeshFlush = nullptr;
    Function particlesBeginUpdateAll = nullptr;
    Function particleEmittersUpdate = nullptr;
    Function particlesEndUpdateAll = nullptr;
    Function particlesSyncJobs = nullptr;
    Function renderersUpdateQueue = nullptr;
    Function skinnedMeshesUpdate = nullptr;
    Function renderCameras = nullptr;
    Function releaseIntermediate = nullptr;
    // Graphics-initialise callbacks of the classes above this library.
    Function initializeClassesGraphics = nullptr;
    // The mesh filter's shared mesh becomes the built-in mesh of that file name; none when it is missing.
    void (*setBuiltinSharedMesh)(Norvo::Component& meshFilter, const char* builtinMeshName) = nullptr;
    // Material 0 of the renderer becomes the shared default material of primitives.
    void (*setDefaultMaterial)(Norvo::Component& renderer) = nullptr;
};

RenderingServices& GetRenderingServices();
