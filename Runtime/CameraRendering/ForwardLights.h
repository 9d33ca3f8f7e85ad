#pragma once
// What the forward loop asks of the lights: per object, a lights block (spherical-harmonics
// ambient, a main directional light, pixel and vertex lights), and the shader values and device
// lights for a pass. The light manager fills this interface; until it exists the default is ambient
// light and at most one directional light (AmbientDirectionalLighting). Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class GfxDevice;
struct VisibleRenderer;

// One light as the render loops see it during one camera render.
struct ActiveLight
{
    enum Type : int
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
    };
    int type = kDirectional;
    Vector3f direction{0, 0, 1}; // world; where a directional light shines to (its +z axis)
    Vector3f position{0, 0, 0};
    ColorRGBAf color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    uint32_t cullingMask = ~0u;
    bool castsShadows = false;
};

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

class ForwardLighting
{
  public:
    virtual ~ForwardLighting() = default;

    // The render settings' ambient colour (gamma space).
    virtual ColorRGBAf GetAmbientColor() const = 0;
    // Once per camera pass: the device's ambient colour.
    virtual void SetupAmbient(GfxDevice& device, bool linear) const = 0;
    // Appends the object's block to buffer.
    virtual void FindForwardLightsForObject(std::vector<uint8_t>& buffer, const VisibleRenderer& node, bool lightmapped,
                                            bool vertexLitFallback, int maxPixelLights, bool onlyBase,
                                            const ColorRGBAf& ambient) const = 0;
    virtual void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const = 0;
    virtual void SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade) const = 0;
    virtual void SetupObjectVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights) const = 0;
};

// Ambient light plus an optional directional light that reaches every layer it culls for.
class AmbientDirectionalLighting : public ForwardLighting
{
  public:
    ColorRGBAf ambient{0.2f, 0.2f, 0.2f, 1};
    bool hasDirectional = false;
    ActiveLight directional;

    ColorRGBAf GetAmbientColor() const override { return ambient; }
    void SetupAmbient(GfxDevice& device, bool linear) const override;
    void FindForwardLightsForObject(std::vector<uint8_t>& buffer, const VisibleRenderer& node, bool lightmapped,
                                    bool vertexLitFallback, int maxPixelLights, bool onlyBase,
                                    const ColorRGBAf& ambientColor) const override;
    void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const override;
    void SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade) const override;
    void SetupObjectVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights) const override;
};

// The lighting the render loops use; the default instance unless one was installed. Not owned.
ForwardLighting& GetForwardLighting();
// Null puts the default back.
void SetForwardLighting(ForwardLighting* lighting);
// The default instance, to set its ambient and light.
AmbientDirectionalLighting& GetDefaultForwardLighting();
void ResetForwardLighting();

// The spherical-harmonics shader vectors ("norvo_SHAr" .. "norvo_SHC") from 27 coefficients.
void SetSHConstants(const float sh[27], GfxDevice& device);
// Switches the five light-type keywords off but the one of type.
void SetLightKeyword(int type);
// Linearises r, g and b (alpha unchanged) with the sRGB curve.
ColorRGBAf GammaToLinearColor(const ColorRGBAf& color);
