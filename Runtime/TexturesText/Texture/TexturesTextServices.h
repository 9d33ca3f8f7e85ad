#pragma once
// The calls the texture code makes into subsystems above it. Filled at the engine's assembly point;
// an empty slot is skipped. Main thread.
#include <string>
#include <vector>

class Font;
class Texture;
struct SpriteShapeRequest;
struct SpriteShapeResult;

// One face of a font file as the platform's system-font table describes it.
struct SystemFontFaceFacts
{
    int faceIndex = 0;
    std::string family;
    std::string style;
    int styleFlags = 0; // 1 italic, 2 bold
    int faceFlags = 0;  // FreeType's face flags
};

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

    // Fonts. The texture under "_MainTex" of the material with that instance id; null without one.
    Texture* (*materialMainTexture)(int materialInstanceID) = nullptr;
    // Rebuilds the mesh of every live text mesh.
    void (*refreshAllTextMeshes)() = nullptr;
    // Deletes every cached text layout (after a dynamic font texture was rebuilt).
    void (*flushTextLayouts)() = nullptr;
    // Tells scripts that the font's texture was rebuilt.
    void (*fontTextureRebuilt)(Font& font) = nullptr;
    // The platform's font folders, in search order.
    void (*systemFontDirectories)(std::vector<std::string>& folders) = nullptr;
    // The faces the system-font table lists for a font file's base name (no folder, no extension);
    // false when the table does not list the file.
    bool (*lookUpSystemFontFile)(const char* fileBaseName, std::vector<SystemFontFaceFacts>& faces) = nullptr;
};

const TexturesTextServices& GetTexturesTextServices();
void SetTexturesTextServices(const TexturesTextServices& services);
