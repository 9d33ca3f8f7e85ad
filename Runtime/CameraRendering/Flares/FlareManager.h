#pragma once
// Every lens flare of the process (lens-flare components and lights with a flare) as numbered slots,
// and per flare-drawing camera one fade value per slot. After a camera with an enabled flare layer has
// drawn its scene, RenderFlares moves that camera's fades towards what it sees (a viewport test and
// one physics ray per flare) and draws each flare whose fade is above 0, one draw call per flare.
// Cameras are named by instance id, and a camera's fades go when it is destroyed, so they never pass
// to an object that reuses its address. Slots are reused, never removed.
// One process-wide manager, made on first use; main thread only.
//
//   FlareManager& flares = GetFlareManager();
//   int handle = flares.AddFlare();
//   flares.UpdateFlare(handle, flare, position, false, 1, color, 3, 1 << layer, 6);
//   ...
//   flares.DeleteFlare(handle);
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
class Flare;
class VertexChannelBindings;
namespace Norvo
{
class Material;
}

struct FlareEntry
{
    ColorRGBAf color;
    Vector3f position;           // world position; for an infinite flare the world-space forward axis
    int flare = 0;               // instance id of the Flare, 0 for none
    uint32_t layerMask = ~0u;    // 1 << the owner's layer
    uint32_t ignoreLayers = ~0u; // layers that do not block the flare
    float brightness = 0;
    float fadeSpeed = 3; // fade-in per second; fading out is half as fast
    bool infinite = false;
    bool used = false;
};

class FlareManager
{
  public:
    // A free slot (its fade restarts at 0 in every camera) or a new one; fill it with UpdateFlare.
    int AddFlare();
    // Overwrites every field of the slot but its use; a handle out of range changes nothing.
    void UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool infinite, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask, uint32_t ignoreLayers);
    // The slot keeps its data and fades until reused.
    void DeleteFlare(int handle);

    // Registers the camera with every fade at 0 (again at 0 when it was registered already).
    void AddCamera(Camera& camera);
    // An unknown id is left alone.
    void RemoveCamera(int cameraInstanceID);

    // Fades of the current camera towards what it sees (the render manager's current camera).
    void Update();
    // Update, then draws every flare the current camera sees. The camera renders with no replacement.
    void RenderFlares();
    // Builds and draws one flare at camera-space position p with intensity brightness x fade.
    void DrawFlare(Flare& flare, const Vector3f& p, float intensity, const FlareEntry& entry,
                   const VertexChannelBindings& channels);

    int GetSlotCount() const { return int(m_Flares.size()); }
    const FlareEntry& GetEntry(int handle) const { return m_Flares[size_t(handle)]; }
    // Null for a camera that is not registered.
    const std::vector<float>* GetFades(int cameraInstanceID) const;

  private:
    std::vector<FlareEntry> m_Flares;
    std::map<int, std::vector<float>> m_Fades; // camera instance id -> fade per slot
};

// One update of a fade towards its target (0 or 1): up by step, down by half a step, within [0, 1].
float MoveFlareFade(float fade, float target, float step);

// The manager, made on first use. Every call looks for the flare shader "Hidden/Internal-Flare" until
// its material exists.
FlareManager& GetFlareManager();
// The flare material, null while its shader is missing.
Norvo::Material* GetFlareMaterial();
// DeleteFlare on the manager when there is one (owners being destroyed after teardown).
void DeleteFlareIfAny(int handle);
// Drops a camera's fades; does nothing before the manager exists.
void ForgetFlareCamera(int cameraInstanceID);
// Engine reset: the manager, its material and its slots go.
void ResetFlareManager();
