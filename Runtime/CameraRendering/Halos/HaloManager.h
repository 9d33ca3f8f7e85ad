#pragma once
// Every halo of the scene (halo components and lights that draw one): soft discs around points,
// drawn when a camera's render loop reaches queue 3000 as one batch of fan-shaped strips in camera
// space, fading out as they come within two radii of the camera. Entries keep insertion order;
// handles grow along the array (the last entry holds the largest) and 0 is never one. A handle freed
// from the end of the array is given to the next halo added. One process-wide manager, made on first
// use and registered with the render manager then; main thread only.
//
//   int handle = GetHaloManager().AddHalo();
//   GetHaloManager().UpdateHalo(handle, position, color, radius, 1 << layer);
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

namespace Norvo
{
class Material;
}

struct HaloEntry
{
    Vector3f position{0, 0, 0};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1;
    int handle = 0;
    uint32_t layerMask = 1;
};

struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

class HaloManager
{
  public:
    static constexpr int kMaxHalos = 3120; // 3120 x 21 vertices fit 16-bit vertex numbers
    static constexpr int kVerticesPerHalo = 21;
    static constexpr int kRenderQueue = 3000;

    int AddHalo();
    // An unknown handle changes nothing.
    void UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size, uint32_t layerMask);
    // Later entries move down one place; an unknown handle (0 included) changes nothing.
    void DeleteHalo(int handle);

    // Draws every halo the current camera's culling mask admits; none under a replacement shader.
    void Render();

    const std::vector<HaloEntry>& GetHalos() const { return m_Halos; }

  private:
    std::vector<HaloEntry> m_Halos;
};

// Writes the strips of the first kMaxHalos entries that lie more than their radius in front of the
// camera and in cullingMask into out (room for kVerticesPerHalo per entry); answers the vertex count.
int BuildHaloVertices(const std::vector<HaloEntry>& halos, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                      HaloVertex* out);

HaloManager& GetHaloManager();
// DeleteHalo on the manager when there is one (owners being destroyed after teardown).
void DeleteHaloIfAny(int handle);
// The halo material, null while "Hidden/Internal-Halo" is missing (searched again on every call).
Norvo::Material* GetHaloMaterial();
// Engine reset: the manager and its material go.
void ResetHaloManager();
