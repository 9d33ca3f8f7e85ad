/*
 * Exercises the force that wind zones exert on an axis-aligned box: a four-component vector with
 * the directed wind in xyz and the turbulence in w. Each test makes its zones through the shared
 * helper, sets the fields it needs and leaves the rest at their defaults, on which the expected
 * numbers also depend. Single zones are queried with an explicit time, while the last test uses
 * the summing function, which takes only the box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

namespace
{
class WindZoneTest : public RendererTest
{
  protected:
    WindZone* MakeZone(int mode)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Wind", "Transform", "WindZone", nullptr);
        WindZone* zone = gameObject->QueryComponent<WindZone>();
        zone->m_Mode = mode;
        return zone;
    }
};

// The second argument is the half size, so the near face lies 0.5 closer to the zone than the
// centre does.
AABB kUnitBoxAt(const Vector3f& center)
{
    return AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
}
} // namespace

TEST_F(WindZoneTest, SphericalZonesFadeToNothingAtTheirRadius)
{
    WindZone* zone = MakeZone(WindZone::kSpherical);
    zone->m_WindPulseMagnitude = 0.0f; // the pulse is exactly 1
    zone->m_WindMain = 2.0f;
    zone->m_WindTurbulence = 0.5f;
    // Nearest point 20 or more away: nothing.
    for (float x : {20.5f, 30.0f})
    {
        // The radius stays at its default of 20. At x = 20.5 the near face is exactly 20 away, so
        // the limit itself already gives zero.
        const Vector4f force = zone->ComputeWindForce(kUnitBoxAt(Vector3f(x, 0, 0)), 0.0f);
        EXPECT_EQ(force.x, 0.0f);
        EXPECT_EQ(force.w, 0.0f);
    }
    // A box holding the zone blows at full strength towards a point above its centre.
    const Vector4f inside = zone->ComputeWindForce(kUnitBoxAt(Vector3f(0.25f, 0, 0)), 0.0f);
    // The target is the box centre raised by 0.25, half of its vertical half size. Seen from the
    // zone at the origin that is (0.25, 0.25, 0), so x and y each get 2 × 0.7071 = 1.414.
    const Vector3f direction = Normalize(Vector3f(0.25f, 0.25f, 0));
    EXPECT_NEAR(inside.x, direction.x * 2.0f, 1e-5f);
    EXPECT_NEAR(inside.y, direction.y * 2.0f, 1e-5f);
    EXPECT_NEAR(inside.w, 0.5f, 1e-6f);
    // Halfway in squared distance: half the strength.
    const float x = std::sqrt(200.0f) + 0.5f;
    // The near face is sqrt(200) away, and 200 is half of 20 squared, so the turbulence of 0.5
    // drops to 0.25.
    EXPECT_NEAR(zone->ComputeWindForce(kUnitBoxAt(Vector3f(x, 0, 0)), 0.0f).w, 0.25f, 1e-4f);
    // A flat box centred on the zone has no direction: only turbulence.
    const Vector4f still = zone->ComputeWindForce(AABB(Vector3f(0, 0, 0), Vector3f(1, 0, 1)), 0.0f);
    // With no height the target coincides with the zone, and normalising that zero vector must not
    // produce NaN.
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_FALSE(std::isnan(still.y));
    EXPECT_NEAR(still.w, 0.5f, 1e-6f);
}

TEST_F(WindZoneTest, DirectionalZonesBlowAlongTheirForwardAxisWithAPulse)
{
    WindZone* zone = MakeZone(WindZone::kDirectional);
    const float half = 3.14159265f / 4; // a quarter turn about y
    GetComponentTransform(*zone)->SetRotation(Quaternionf(0, std::sin(half), 0, std::cos(half)));
    zone->m_WindPulseMagnitude = 0.0f;
    const Vector4f steady = zone->ComputeWindForce(kUnitBoxAt(Vector3f(5, 0, 5)), 0.0f);
    EXPECT_NEAR(steady.x, 1.0f, 1e-5f) << "rotated 90 degrees about y it blows along +x";
    EXPECT_NEAR(steady.z, 0.0f, 1e-5f);
    EXPECT_EQ(zone->ComputeWindForce(kUnitBoxAt(Vector3f(5, 0, 5)), 37.0f).x, steady.x) << "no pulse: constant";

    zone->m_WindPulseMagnitude = 0.5f;
    // At phase 0 the three cosines add to 3: 1 + 0.5 × 3 × 0.333.
    EXPECT_NEAR(zone->ComputeWindForce(kUnitBoxAt(Vector3f(0, 0, 0)), 0.0f).w, 1.0f + 0.5f * 3 * 0.333f, 1e-5f);
    EXPECT_NE(zone->ComputeWindForce(kUnitBoxAt(Vector3f(0, 0, 0)), 100.0f).w,
              zone->ComputeWindForce(kUnitBoxAt(Vector3f(0, 0, 0)), 0.0f).w);
}

TEST_F(WindZoneTest, OnlyEnabledZonesOnActiveObjectsAddUp)
{
    EXPECT_EQ(ComputeWindForceAtBounds(kUnitBoxAt(Vector3f(0, 0, 0))).w, 0.0f) << "no zones: no wind";
    WindZone* a = MakeZone(WindZone::kDirectional);
    WindZone* b = MakeZone(WindZone::kDirectional);
    // Without the pulse the sum does not depend on the time, so each unrotated zone adds exactly 1
    // along +z.
    a->m_WindPulseMagnitude = b->m_WindPulseMagnitude = 0.0f;
    EXPECT_NEAR(ComputeWindForceAtBounds(kUnitBoxAt(Vector3f(0, 0, 0))).z, 2.0f, 1e-5f);
    b->SetEnabled(false);
    EXPECT_NEAR(ComputeWindForceAtBounds(kUnitBoxAt(Vector3f(0, 0, 0))).z, 1.0f, 1e-5f);
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(ComputeWindForceAtBounds(kUnitBoxAt(Vector3f(0, 0, 0))).z, 0.0f);
}
