/*
 * Turns wind zone components into a force vector for a bounding box. Enabled zones link their own
 * node into one global list and leave it when removed or destroyed. ComputeWindForceAtBounds walks
 * that list, evaluates every zone at the same time value and adds up the results.
 */
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"

#include <cmath>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(WindZone)

namespace
{
WindZoneList s_WindZones;

const float kWindPi = 3.14159265358979323846f;
} // namespace

WindZone::WindZone(MemLabel label) : Behaviour(label), m_Node(this) {}

WindZone::~WindZone()
{
    // The list points into this object, so the node must leave it before the memory goes.
    m_Node.Unlink();
}

template <class TransferFunction> void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

NORVO_IMPLEMENT_TRANSFER(WindZone)

void WindZone::AddToManager()
{
    s_WindZones.PushBack(m_Node);
}

void WindZone::RemoveFromManager()
{
    m_Node.Unlink();
}

Vector4f WindZone::ComputeWindForce(const AABB& bounds, float time) const
{
    const Vector3f& center = bounds.m_Center;
    // The box centre shifts the phase by 0.1 per unit of x and z, so separate boxes do not sway in
    // step. At frequency 0.01 the fastest cosine repeats after 200 seconds.
    const float phase = time * kWindPi * m_WindPulseFrequency + 0.1f * center.x + 0.1f * center.z;
    // The cosines sum to between -3 and 3, so a magnitude of 0.5 keeps the pulse between about 0.5
    // and 1.5.
    const float pulse =
        1.0f + m_WindPulseMagnitude * (std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase)) * 0.333f;
    Transform* transform = GetComponentTransform(*this);
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);

    if (m_Mode != kDirectional)
    {
        // Drops with the squared distance: 10 units away with radius 20 gives 1 - 100 / 400 =
        // 0.75. From the radius outwards the zone adds nothing.
        const float falloff = 1.0f - bounds.SqrDistance(position) / (m_Radius * m_Radius);
        if (falloff <= 0.0f)
            return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        // Aims above the box centre, so a zone level with the centre also pushes upwards.
        const Vector3f target(center.x, center.y + 0.5f * bounds.m_Extent.y, center.z);
        const Vector3f offset = target - position;
        // A box centred on the zone with no height gives no direction: only turbulence blows there.
        const float length = Magnitude(offset);
        const Vector3f direction = length > 0.0f ? offset / length : Vector3f(0.0f, 0.0f, 0.0f);
        const float scale = pulse * falloff;
        return Vector4f(direction.x * m_WindMain * scale, direction.y * m_WindMain * scale,
                        direction.z * m_WindMain * scale, m_WindTurbulence * scale);
    }
    Vector3f direction = transform ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : Vector3f(0, 0, 1);
    direction = Normalize(direction);
    return Vector4f(direction.x * m_WindMain * pulse, direction.y * m_WindMain * pulse,
                    direction.z * m_WindMain * pulse, m_WindTurbulence * pulse);
}

WindZoneList& GetWindZoneList()
{
    return s_WindZones;
}

Vector4f ComputeWindForceAtBounds(const AABB& bounds)
{
    Vector4f sum(0.0f, 0.0f, 0.0f, 0.0f);
    const TimeManager* time = GetTimeManagerPtr();
    const float now = time ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    for (WindZoneList::Node* node = s_WindZones.First(); node && node != s_WindZones.End(); node = node->next)
    {
        // Zones blowing in opposite directions cancel in x, y and z, while their turbulence still
        // adds up in w.
        const Vector4f force = node->owner->ComputeWindForce(bounds, now);
        sum.x += force.x;
        sum.y += force.y;
        sum.z += force.z;
        sum.w += force.w;
    }
    return sum;
}
