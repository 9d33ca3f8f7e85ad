#pragma once
// A component that blows wind, along its forward axis (directional) or outwards from its position
// within a radius (spherical), with a main strength, a turbulence value and a slow pulse. Enabled
// zones on active game objects sit in one global list; tree rendering asks for the summed force at a
// renderer's bounds, and the particle system reads the list. Main thread only; the list is not locked.
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class AABB;

class WindZone : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(WindZone, ClassID::kWindZone, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum Mode
    {
        kDirectional = 0,
        kSpherical = 1, // any value other than 0 counts as spherical
    };

    explicit WindZone(MemLabel label);
    ~WindZone() override;

    void AddToManager() override;
    void RemoveFromManager() override;

    // (direction × main strength, turbulence), scaled by the pulse at time t (seconds) and, for a
    // spherical zone, by the fall-off towards its radius.
    Vector4f ComputeWindForce(const AABB& bounds, float time) const;

    int m_Mode = kDirectional;
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;

  private:
    IntrusiveListNode<WindZone> m_Node;
};

typedef IntrusiveList<WindZone> WindZoneList;
WindZoneList& GetWindZoneList();

// The sum over every listed zone at the time since the level was loaded; (0, 0, 0, 0) without zones.
Vector4f ComputeWindForceAtBounds(const AABB& bounds);
