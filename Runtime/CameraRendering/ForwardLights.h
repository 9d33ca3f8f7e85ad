#pragma once
// What the forward loop asks of the lights: per object, a lights block (spherical-harmonics light, a
// main directional light, pixel and vertex lights), and the shader values and device lights for a
// pass. The light manager's lighting (SceneForwardLighting) serves it unless a test installs another.
// Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/Lighting/ActiveLights.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"

class GfxDevice;
struct CullResults;
struct VisibleRenderer;

// Appended to the forward loop's byte buffer; the light pointers follow it, pixel lights first.
struct ForwardLightsBlock
{
    float sh[27]; // coefficient k of channel c at k * 3 + c
    const ActiveLight* mainLight;
    int32_t pixelLightCount;
    int32_t vertexLightCount;
    float lastPixelLightFade;
    float lastVertexLightFade;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    const ActiveLight* const* GetVertexLights() const { return GetLights() + pixelLightCount; }
    size_t GetSize() const { return sizeof(*this) + sizeof(ActiveLight*) * size_t(pixelLightCount + vertexLightCount); }
};

struct ForwardObjectLighting
{
    bool lightmapped = false;
    bool dualLightmaps = false;
    bool vertexLitFallback = false;
    int maxPixelLights = 4;
    bool onlyBase = false;
    ColorRGBAf ambient{0, 0, 0, 1}; // as the device takes it (linearised in linear space)
};

class ForwardLighting
{
  public:
    virtual ~ForwardLighting() = default;

    // The render settings' ambient colour (gamma space).
    virtual ColorRGBAf GetAmbientColor() const = 0;
    // Once per camera pass: the device's ambient colour.
    virtual void SetupAmbient(GfxDevice& device) const = 0;
    // Appends the object's block to buffer; results holds the camera's active lights and the
    // object's light indices.
    virtual void FindForwardLightsForObject(std::vector<uint8_t>& buffer, const CullResults& results,
                                            const VisibleRenderer& node, const ForwardObjectLighting& object) const = 0;
    virtual void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const = 0;
    virtual void SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade) const = 0;
    virtual void SetupObjectVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights) const = 0;
};

// The lights of the light manager as culled for the camera, with the render settings' ambient.
class SceneForwardLighting : public ForwardLighting
{
  public:
    ColorRGBAf GetAmbientColor() const override;
    void SetupAmbient(GfxDevice& device) const override;
    void FindForwardLightsForObject(std::vector<uint8_t>& buffer, const CullResults& results,
                                    const VisibleRenderer& node, const ForwardObjectLighting& object) const override;
    void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const override;
    void SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade) const override;
    void SetupObjectVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights) const override;
};

// The lighting the render loops use; the scene lighting unless one was installed. Not owned.
ForwardLighting& GetForwardLighting();
// Null puts the scene lighting back.
void SetForwardLighting(ForwardLighting* lighting);
void ResetForwardLighting();

// The spherical-harmonics shader vectors ("norvo_SHAr" .. "norvo_SHC") from 27 coefficients.
void SetSHConstants(const float sh[27], GfxDevice& device);
// Adds a light seen from the object's box centre to 27 coefficients with weight.
void AddLightToSH(const ActiveLight& light, const VisibleRenderer& node, float weight, float sh[27]);
