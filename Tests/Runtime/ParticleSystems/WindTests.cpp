// The external-forces module: wind zones blowing on a small buffer, their pulse, and a system's zone
// snapshot and its pass through the speed limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Tests/Runtime/ParticleSystems/MotionModulesTestFixture.h"

namespace
{
class WindTest : public MotionModulesTest
{
  protected:
    // A pulse magnitude of 0 keeps the strength equal to `main` at all times, so expected
    // velocities can be worked out by hand.
    WindZone* MakeZone(int mode, float main)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Wind", "Transform", "WindZone", nullptr);
        WindZone* zone = gameObject->QueryComponent<WindZone>();
        zone->m_Mode = mode;
        zone->m_WindMain = main;
        zone->m_WindPulseMagnitude = 0.0f;
        return zone;
    }
    // Update reads the zones from the snapshot in m_State, so caching has to come first. Freeing
    // it afterwards makes the next call pick up zones that were added or changed in between.
    void Blow(const ExternalForcesModule& wind, float dt)
    {
        ExternalForcesModule::CacheWindZones(m_State);
        wind.Update(m_Settings, m_State, m_Particles, 0, m_Particles.Count(), dt);
        ExternalForcesModule::FreeWindZones(m_State);
    }
};
} // namespace

TEST_F(WindTest, WithoutZonesNothingBlows)
{
    ExternalForcesModule wind;
    MakeParticles(2);
    Blow(wind, 0.1f);
    EXPECT_TRUE(m_State.windZones.empty());
    EXPECT_EQ(m_Particles.velocity[0], Vector3f(0, 0, 0));
}

TEST_F(WindTest, ADirectionalZoneBlowsAlongItsForwardAxisRotatedIntoALocalSystem)
{
    MakeZone(WindZone::kDirectional, 2.0f);
    ExternalForcesModule wind;
    wind.multiplier = 0.5f;
    MakeParticles(2);
    Blow(wind, 0.1f);
    // Strength 2 × multiplier 0.5 × 0.1 s = 0.1 along +z, the forward axis of an unrotated zone.
    ExpectVectorNear(m_Particles.velocity[1], Vector3f(0.0f, 0.0f, 0.1f), 1e-6f);

    // A local system turned a quarter about y: world +z is local −x.
    m_Settings.moveWithTransform = true;
    SetSystemRotation(QuarterTurnAboutY());
    MakeParticles(1);
    Blow(wind, 0.1f);
    ExpectVectorNear(m_Particles.velocity[0], Vector3f(-0.1f, 0.0f, 0.0f), 1e-6f);
}

TEST_F(WindTest, ASphericalZonePullsWithAFalloffAndIsSkippedOffTheBounds)
{
    WindZone* zone = MakeZone(WindZone::kSpherical, 1.0f);
    zone->m_Radius = 10.0f;
    ExternalForcesModule wind;
    // The third particle keeps its place at the origin, which is the zone's centre. There the
    // direction to the centre has zero length, and the result must be zero rather than NaN.
    MakeParticles(3);
    m_Particles.position[0] = Vector3f(5, 0, 0);
    m_Particles.position[1] = Vector3f(0, 10, 0);
    m_State.boundsMin = Vector3f(-1, -1, -1);
    m_State.boundsMax = Vector3f(11, 11, 1);
    // A step of 1 s makes the velocity gained equal to the acceleration. It points toward the
    // centre, hence the negative x for a particle at x = 5.
    Blow(wind, 1.0f);
    {
        SCOPED_TRACE("1 − (5 / 10)²");
        ExpectVectorNear(m_Particles.velocity[0], Vector3f(-0.75f, 0.0f, 0.0f), 1e-6f);
    }
    {
        SCOPED_TRACE("at the radius");
        ExpectVectorNear(m_Particles.velocity[1], Vector3f(0, 0, 0), 1e-6f);
    }
    {
        SCOPED_TRACE("at the centre");
        ExpectVectorNear(m_Particles.velocity[2], Vector3f(0, 0, 0), 1e-6f);
    }

    // Bounds 20 away from the centre: the zone is skipped, even for a particle inside its radius.
    m_State.boundsMin = Vector3f(20, 20, 20);
    m_State.boundsMax = Vector3f(30, 30, 30);
    MakeParticles(1);
    // The same spot gained -0.75 above. Bounds are set by hand here and do not follow the
    // particle, which shows that the zone is rejected by the bounds before distances are looked
    // at.
    m_Particles.position[0] = Vector3f(5, 0, 0);
    Blow(wind, 1.0f);
    EXPECT_EQ(m_Particles.velocity[0], Vector3f(0, 0, 0));
}

TEST_F(WindTest, ThePulseModulatesTheMainWind)
{
    // With no pulse magnitude the main strength comes back exactly, whatever the other two
    // arguments are.
    EXPECT_EQ(WindZoneStrength(2.0f, 0.0f, 0.7f, 12.0f), 2.0f);
    // A zero third argument makes the phase 0, so the three cosines are 1 and sum to 3; times
    // 0.333 that is 0.999, and the strength is about 2.999.
    EXPECT_FLOAT_EQ(WindZoneStrength(2.0f, 0.5f, 0.0f, 12.0f), 2.0f * (1.0f + 0.999f * 0.5f));
    // The phase is about 2.356; the cosines are near -0.707, 0.634 and 0.993, so the expected
    // strength is about 1.306.
    const float a = 3.0f * 3.1415927f * 0.25f;
    EXPECT_FLOAT_EQ(WindZoneStrength(1.0f, 1.0f, 0.25f, 3.0f),
                    1.0f + (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f);
}

TEST_F(WindTest, ASystemTakesItsSnapshotBeforeItsJobAndFreesItAfter)
{
    MakeZone(WindZone::kDirectional, 1.0f);
    ParticleSystem* system = MakeSystem();
    system->GetShapeModule().enabled = false;
    // With no start speed and no shape, the velocity after the frame is the wind's alone: 1 × 0.02
    // s = 0.02.
    system->GetInitialModule().startSpeed.SetScalar(0.0f);
    system->GetExternalForcesModule().enabled = true;
    system->EmitCount(1);
    Frame(0.02f);
    EXPECT_NEAR(system->GetParticles().velocity[0].z, 0.02f, 1e-6f);
    EXPECT_TRUE(system->GetState().windZones.empty());
    // An empty vector may still own memory, so the capacity check proves that the storage was
    // released and not just cleared.
    EXPECT_EQ(system->GetState().windZones.capacity(), 0u);
}

// Directional wind goes into the limit's pass after a constant force, as long as no spherical zone
// reaches the bounds: every particle must end the step as if the force, the wind, the limit and the
// integration had run one after the other, with one zone or two, a sphere far off or one over the system.
TEST_F(WindTest, DirectionalWindHandedToTheLimitGivesWhatTheModulesGiveInTurn)
{
    struct Case
    {
        int directional;
        bool sphereOver; // a spherical zone reaching the bounds: the wind keeps its own pass
        bool force;
    };
    const Case cases[] = {{1, false, true}, {2, false, true}, {2, false, false}, {1, true, true}};
    const float dt = 0.02f;
    for (int lanes : kLaneWidths)
        for (const Case& c : cases)
        {
            const LaneWidth width(lanes);
            SCOPED_TRACE(testing::Message()
                         << GetSpeedLimitLanes() << " lanes, " << c.directional << " directional, sphere "
                         << (c.sphereOver ? "over" : "far off") << (c.force ? ", force" : ""));
            // Collects what the case creates so it can be destroyed at the end; a zone left behind
            // would blow on the systems of later cases.
            std::vector<Norvo::GameObject*> made;
            for (int z = 0; z < c.directional; ++z)
            {
                // The zones have strengths 1.5 and 2.5, and the second is turned a quarter, so two
                // zones do not collapse into one stronger wind along the same axis.
                WindZone* zone = MakeZone(WindZone::kDirectional, 1.5f + z);
                made.push_back(zone->GetGameObject());
                if (z == 1)
                    static_cast<Transform*>(zone->GetGameObject()->GetTransform())->SetRotation(QuarterTurnAboutY());
            }
            WindZone* sphere = MakeZone(WindZone::kSpherical, 3.0f);
            made.push_back(sphere->GetGameObject());
            // Either a radius of 100 right beside the particles or a radius of 1 at a distance of
            // 1000, so the sphere clearly reaches the bounds or clearly misses them.
            sphere->m_Radius = c.sphereOver ? 100.0f : 1.0f;
            static_cast<Transform*>(sphere->GetGameObject()->GetTransform())
                ->SetPosition(c.sphereOver ? Vector3f(1.0f, 2.0f, 0.5f) : Vector3f(1000.0f, 0.0f, 0.0f));

            ParticleSystem* system = MakeSystem();
            made.push_back(system->GetGameObject());
            // Without emission the buffer keeps the 19 placed particles, so indices match between
            // the two computations.
            system->GetEmissionModule().enabled = false;
            system->GetSettings().moveWithTransform = false;
            ForceModule& force = system->GetForceModule();
            force.enabled = c.force;
            SetConstant(force.x, 30.0f);
            SetConstant(force.y, -45.0f);
            SetConstant(force.z, 5.0f);
            ClampVelocityModule& clamp = system->GetClampVelocityModule();
            clamp.enabled = true;
            SetConstant(clamp.magnitude, 1.5f);
            clamp.dampen = 0.7f;
            ExternalForcesModule& wind = system->GetExternalForcesModule();
            wind.enabled = true;
            wind.multiplier = 0.8f;
            // 19 is 4 × 4 + 3, so a pass that works in groups of four has three particles left
            // over to handle.
            std::vector<ParticleRecord> records(19); // not a multiple of four
            for (size_t i = 0; i < records.size(); ++i)
            {
                records[i] = ParticleRecord();
                records[i].position = Vector3f(0.5f * i, -0.25f * i, 1.0f);
                records[i].velocity = Vector3f(0.3f * i - 1.0f, 0.2f * i, -0.15f * i);
                records[i].lifetime = records[i].startLifetime = 10.0f;
                records[i].size = 1.0f;
            }
            records[4].velocity = Vector3f(0.1f, 0.0f, 0.0f); // within the limit with the force off
            system->SetParticles(records.data(), records.size());
            system->Play(false);
            // Bounds must be current before PrepareUpdate, since they decide whether the sphere
            // counts as reaching the system.
            system->UpdateBounds();
            system->PrepareUpdate(dt, false);
            // The copy must be made between PrepareUpdate, which takes the zone snapshot, and
            // FinishUpdate, which frees it; the separate wind pass below reads its zones from this
            // copy.
            m_State = system->GetState(); // the snapshot and the bounds the step reads
            system->Update(system->GetParticles(), dt, false, false, 0);
            system->FinishUpdate();

            MakeParticles(records.size());
            for (size_t i = 0; i < records.size(); ++i)
            {
                m_Particles.position[i] = records[i].position;
                m_Particles.velocity[i] = records[i].velocity;
                m_Particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            }
            // The reference result starts from the same records and runs the modules one by one.
            // The order matters: the limit has to see the velocity after both force and wind were
            // added.
            if (c.force)
                force.Update(m_Settings, m_State, m_Particles, 0, records.size(), dt);
            wind.Update(m_Settings, m_State, m_Particles, 0, records.size(), dt);
            clamp.Update(m_Settings, m_State, m_Particles, 0, records.size());
            const ParticleBuffer& stepped = system->GetParticles();
            ASSERT_EQ(stepped.Count(), records.size());
            for (size_t i = 0; i < records.size(); ++i)
            {
                Vector3f& p = m_Particles.position[i];
                const Vector3f& v = m_Particles.velocity[i];
                // Positions advance with the velocity after the limit, not the one at the start of
                // the step.
                p = Vector3f(p.x + v.x * dt, p.y + v.y * dt, p.z + v.z * dt);
                // The bytes are compared without a tolerance, so a regrouped sum that rounds
                // differently, or a zero of the other sign, fails the test.
                ASSERT_EQ(std::memcmp(&stepped.velocity[i], &v, sizeof(Vector3f)), 0) << "particle " << i;
                ASSERT_EQ(std::memcmp(&stepped.position[i], &p, sizeof(Vector3f)), 0) << "particle " << i;
            }
            for (Norvo::GameObject* gameObject : made)
                Norvo::DestroyGameObjectHierarchy(*gameObject);
        }
}
