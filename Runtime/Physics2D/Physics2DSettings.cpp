/*
 * Holds the serialized 2D physics settings and passes on the few that affect the simulation.
 * Defaults are set on construction, CheckConsistency brings stored values into range, and
 * AwakeFromLoad applies them. Gravity goes straight to the world, while the skin radius and
 * velocity threshold are copied into two file statics that colliders read through free functions.
 * Those statics outlive any settings object, which is why the engine reset has to restore them
 * separately.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/box2d.h>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Physics2DSettings)

namespace
{
// The table is indexed by TuningValue, so a new value needs its row at the same position. A
// missing row would be filled with zeros and leave an upper limit of 0.
struct TuningRange
{
    float defaultValue;
    float upper;
};

// In TuningValue order; every lower bound is 0.0001.
const TuningRange kTuningRanges[Physics2DSettings::kTuningValueCount] = {
    {1.0f, 1000000.0f},   {0.2f, 1000000.0f},  {8.0f, 1000000.0f}, {100.0f, 1000000.0f},
    {360.0f, 1000000.0f}, {0.01f, 1.0f},       {0.2f, 1000000.0f}, {0.75f, 1000000.0f},
    {0.5f, 1000000.0f},   {0.01f, 1000000.0f}, {2.0f, 1000000.0f},
};
const float kTuningLower = 0.0001f;
// A row of all ones: the layer collides with all 32 layers.
const uint32_t kAllLayers = 0xFFFFFFFFu;

// Box2D's own values until settings push theirs.
float s_PolygonRadius = b2_polygonRadius;
float s_VelocityThreshold = 1.0f;

bool IsLayer(int layer)
{
    return layer >= 0 && layer < Physics2DSettings::kLayerCount;
}

// The solver needs at least one pass; there is no upper limit.
int ClampIterations(int iterations)
{
    return iterations <= 1 ? 1 : iterations;
}
} // namespace

Physics2DSettings::Physics2DSettings(MemLabel label) : GlobalGameManager(label)
{
    ResetToDefaults();
}

template <class TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these lines is the order of the stored data; the tuning values follow the enum.
    TRANSFER(m_Gravity);
    TRANSFER(m_DefaultMaterial);
    TRANSFER(m_VelocityIterations);
    TRANSFER(m_PositionIterations);
    TRANSFER(m_VelocityThreshold);
    TRANSFER(m_MaxLinearCorrection);
    TRANSFER(m_MaxAngularCorrection);
    TRANSFER(m_MaxTranslationSpeed);
    TRANSFER(m_MaxRotationSpeed);
    TRANSFER(m_MinPenetrationForPenalty);
    TRANSFER(m_BaumgarteScale);
    TRANSFER(m_BaumgarteTimeOfImpactScale);
    TRANSFER(m_TimeToSleep);
    TRANSFER(m_LinearSleepTolerance);
    TRANSFER(m_AngularSleepTolerance);
    TRANSFER(m_RaycastsHitTriggers);
    TRANSFER(m_RaycastsStartInColliders);
    TRANSFER(m_ChangeStopsCallbacks);
    // The three bools before this are single bytes, so the stream is aligned again before the
    // matrix.
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_LayerCollisionMatrix, kHideInEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(Physics2DSettings)

void Physics2DSettings::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    // Walks the tuning floats by index from m_VelocityThreshold, which works because they are
    // declared contiguously in enum order.
    for (int i = 0; i < kTuningValueCount; ++i)
        *TuningField(TuningValue(i)) = kTuningRanges[i].defaultValue;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // The constructor comes through here as well, so creating a settings object already overwrites
    // the two statics with defaults, until loaded values are applied.
    ApplyTuningValues();
    m_LayerCollisionMatrix.resize(kLayerCount, kAllLayers);
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = ClampIterations(m_VelocityIterations);
    m_PositionIterations = ClampIterations(m_PositionIterations);
    for (int i = 0; i < kTuningValueCount; ++i)
    {
        float* field = TuningField(TuningValue(i));
        // A stored NaN would pass every later clamp; a file's NaN becomes the default.
        *field =
            std::isnan(*field) ? kTuningRanges[i].defaultValue : Clamp2D(*field, kTuningLower, kTuningRanges[i].upper);
    }
    // One bad component replaces the whole vector, so no half-stored gravity remains.
    if (!IsFinite2D(m_Gravity.x) || !IsFinite2D(m_Gravity.y))
        m_Gravity = Vector2f(0.0f, -9.81f);
    // The matrix is indexed by layer: a short one would be read past its end.
    if (m_LayerCollisionMatrix.size() < size_t(kLayerCount))
        m_LayerCollisionMatrix.resize(kLayerCount, kAllLayers);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loaded fields have no effect until pushed here. Without a world the gravity call does
    // nothing; the statics are set either way.
    ApplyGravity();
    ApplyTuningValues();
}

void Physics2DSettings::SetGravity(const Vector2f& gravity)
{
    m_Gravity = gravity;
    ApplyGravity();
}

void Physics2DSettings::SetVelocityIterations(int iterations)
{
    m_VelocityIterations = ClampIterations(iterations);
}

void Physics2DSettings::SetPositionIterations(int iterations)
{
    m_PositionIterations = ClampIterations(iterations);
}

void Physics2DSettings::SetTuningValue(TuningValue which, float value)
{
    // The index becomes a pointer offset, so a value outside the enum would write to some other
    // field.
    if (which < 0 || which >= kTuningValueCount)
        return;
    *TuningField(which) = ClampField2D(value, kTuningLower, kTuningRanges[which].upper);
    // Pushes both statics whichever value changed; for the nine that Box2D does not take, this
    // rewrites the same numbers.
    ApplyTuningValues();
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const
{
    return m_DefaultMaterial.Get();
}

void Physics2DSettings::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        NORVO_ERROR(Format("Failed IgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1));
        return;
    }
    if (ignore)
    {
        // Both rows change to keep the matrix symmetric: for layers 3 and 5, bit 5 (0x20) of row 3
        // and bit 3 (0x08) of row 5. With equal layers the same bit is cleared twice.
        m_LayerCollisionMatrix[size_t(layer1)] &= ~(1u << layer2);
        m_LayerCollisionMatrix[size_t(layer2)] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[size_t(layer1)] |= 1u << layer2;
        m_LayerCollisionMatrix[size_t(layer2)] |= 1u << layer1;
    }
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        NORVO_ERROR(Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1));
        return false;
    }
    // One row is enough, because IgnoreLayerCollision writes both. A clear bit means the pair is
    // ignored.
    return (m_LayerCollisionMatrix[size_t(layer1)] & (1u << layer2)) == 0;
}

void Physics2DSettings::ApplyGravity()
{
    b2World* world = GetPhysics2DWorld();
    if (!world)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // Without gravity a resting body has no new reason to move, so sleepers are left asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // Box2D does not integrate sleeping bodies, so one at rest would hang in place under the new
    // gravity. Static and kinematic bodies, and those with gravity scale 0, do not feel it.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

void Physics2DSettings::ApplyTuningValues()
{
    // Shapes and fixtures already built keep the values they were given.
    s_PolygonRadius = m_MinPenetrationForPenalty;
    s_VelocityThreshold = m_VelocityThreshold;
}

Physics2DSettings* GetPhysics2DSettingsPtr()
{
    return static_cast<Physics2DSettings*>(GetManagerPtrFromContext(ManagerContext::kPhysics2DSettings));
}

Vector2f GetPhysics2DGravity()
{
    Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings ? settings->GetGravity() : Vector2f(0.0f, -9.81f);
}

float GetPhysics2DPolygonRadius()
{
    return s_PolygonRadius;
}

float GetPhysics2DVelocityThreshold()
{
    return s_VelocityThreshold;
}

void ResetPhysics2DTuningValues()
{
    // These must match the initial values of the two statics above.
    s_PolygonRadius = b2_polygonRadius;
    s_VelocityThreshold = 1.0f;
}
