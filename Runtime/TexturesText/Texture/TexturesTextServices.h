#pragma once
// The calls the texture code makes into subsystems above it. Filled at the engine's assembly point;
// an empty slot is skipped. Main thread.
class Texture;
struct SpriteShapeRequest;
struct SpriteShapeResult;

struct TexturesTextServices
{
    // Procedural materials unload and/or re-upload their textures (after the texture reload loops).
    void (*reloadProceduralMaterials)(bool unload, bool load) = nullptr;
    // The render manager's current window viewport (x, y, width, height) in pixels; the back buffer
    // gets it when it becomes the active target. Null keeps the device's viewport.
    void (*currentWindowViewport)(int outRect[4]) = nullptr;
    // The current camera's pixel size, rounded; false without a current camera (also when null).
    bool (*currentCameraPixelSize)(int& width, int& height) = nullptr;
    // Binds a built-in texture to the device's built-in texture property of that name (shaders).
    void (*bindBuiltinTexture)(const char* propertyName, Texture* texture) = nullptr;
    // Applies pass `pass` of the built-in "Internal-Clear.shader"; false when the shader is missing or
    // its active subshader does not have exactly 8 passes (the quad clear then draws nothing).
    bool (*applyInternalClearPass)(int pass) = nullptr;
    // The sprite mesh generator: outlines, bounds and (when asked) the triangle mesh of the request's
    // alpha. Null: sprites make no tight meshes and no outlines.
    void (*generateSpriteShape)(const SpriteShapeRequest& request, SpriteShapeResult& result) = nullptr;
};

const TexturesTextServices& GetTexturesTextServices();
void SetTexturesTextServices(const TexturesTextServices& services);
