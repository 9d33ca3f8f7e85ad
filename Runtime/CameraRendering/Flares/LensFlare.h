#pragma once
// A lens-flare component: draws its Flare asset at the game object's position (or, directional, far
// along its forward axis) for every camera with a flare layer that sees it. While enabled on an
// active game object it holds a slot of the flare manager and keeps it current. Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Camera;
class Flare;

class LensFlare : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(LensFlare, ClassID::kLensFlare, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LensFlare(MemLabel label) : Behaviour(label) {}
    ~LensFlare() override;

    static void InitializeClass();

    void ResetToDefaults() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetFlare(Flare* flare);
    void SetBrightness(float brightness);
    void SetFadeSpeed(float speed);
    void SetColor(const ColorRGBAf& color);
    void SetDirectional(bool directional);
    void SetIgnoreLayers(uint32_t layers);
    Flare* GetFlare() const;
    float GetBrightness() const { return m_Brightness; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    bool GetDirectional() const { return m_Directional; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
    // The manager slot, -1 without one.
    int GetFlareHandle() const { return m_FlareHandle; }

    // Refreshes the slot from the fields and the transform; nothing without a slot.
    void UpdateEntry();

  private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color{1, 1, 1, 0};
    float m_Brightness = 1;
    float m_FadeSpeed = 3;
    uint32_t m_IgnoreLayers = 6;
    bool m_Directional = false;
    int m_FlareHandle = -1;
};

// Its presence, enabled on a camera's game object, makes that camera draw flares.
class FlareLayer : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(FlareLayer, ClassID::kFlareLayer, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit FlareLayer(MemLabel label) : Behaviour(label) {}
    ~FlareLayer() override = default;

    void AddToManager() override;
    void RemoveFromManager() override;
};

// Whether the camera's game object carries an enabled flare layer.
bool CameraHasFlareLayer(const Camera& camera);
