#pragma once
// Drawing with one shader in place of every object's own: the object's material supplies the
// properties, the replacement shader the passes, chosen per object by a tag (the subshader whose tag
// value matches the one the object's shader names; objects without a match are left out). Serves
// the camera depth textures and scripts' replacement renders. No batching. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/RenderObjectData.h"

class Camera;
class RenderTexture;
class Shader;
struct VisibleRenderer;
namespace Norvo
{
class Material;
}

struct ReplacementItem
{
    float sortDistance = 0; // view-space z: larger is nearer
    int32_t subShaderIndex = 0;
    Norvo::Material* material = nullptr;
    const VisibleRenderer* node = nullptr;
    Shader* shader = nullptr;
    int32_t materialSlot = 0;
    int32_t sortingWord = 0; // sorting layer in the low 16 bits, order in layer in the high 16 bits
    uint16_t customSortOrder = 0;
};

// a before b: sorting layer, order in layer, subshader ascending, then nearer first, then custom
// sort order descending.
bool ReplacementItemLess(const ReplacementItem& a, const ReplacementItem& b);

// An empty tag: every slot uses subshader 0.
void RenderNodesWithShader(const std::vector<VisibleRenderer>& nodes, Shader& shader, const std::string& tag);
void RenderQueueWithShader(const RenderObjectQueue& queue, Shader& shader, const std::string& tag);

// Adds a queue drawn by another loop to the camera's depth textures; restoreFlags go to the
// camera's render set-up afterwards (2 after the opaque queue, 18 after the transparent one).
void AddObjectsToDepthTextures(Camera& camera, RenderTexture* depth, RenderTexture* depthNormals,
                               const RenderObjectQueue& queue, bool depthIsSeparate, bool skipDepth, int restoreFlags);
