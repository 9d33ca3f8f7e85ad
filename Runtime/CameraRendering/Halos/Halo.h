#pragma once
// A halo component: a soft glowing disc of m_Size world units around its game object, one entry of the
// halo manager while enabled on an active game object. HaloLayer has no effect on drawing; it exists
// so that scenes naming it load. Main thread only.
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Halo : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Halo, ClassID::kHalo, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Halo(MemLabel label) : Behaviour(label) {}
    ~Halo() override;

    static void InitializeClass();

    void ResetToDefaults() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetColor(const ColorRGBA32& color);
    void SetSize(float size);
    const ColorRGBA32& GetColor() const { return m_Color; }
    float GetSize() const { return m_Size; }
    // The manager entry, 0 without one.
    int GetHaloHandle() const { return m_HaloHandle; }

    void UpdateEntry();

  private:
    ColorRGBA32 m_Color{128, 128, 128, 255};
    float m_Size = 5;
    int m_HaloHandle = 0;
};

class HaloLayer : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(HaloLayer, ClassID::kHaloLayer, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit HaloLayer(MemLabel label) : Behaviour(label) {}
    ~HaloLayer() override = default;
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
