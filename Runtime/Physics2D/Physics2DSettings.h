#pragma once
// The project-wide 2D physics settings (class id 19, manager slot 16), read from "mainData": gravity,
// solver iterations, the eleven tuning values, the query and callback switches, the default material
// and the layer collision matrix (row i, bit j set: layers i and j collide). Gravity reaches the world
// when the settings awake and whenever it is set. Main thread only.
//
// Box2D 2.4.1 as Debian builds it keeps its tuning values as compile-time constants, so the eleven
// values are stored, clamped and read back, but only the skin radius (for new shapes) and the velocity
// threshold (for new fixtures) reach the simulation; the others stay at Box2D's own values.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class PhysicsMaterial2D;

class Physics2DSettings : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(Physics2DSettings, ClassID::kPhysics2DSettings, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    static const int kLayerCount = 32;

    // The eleven tuning values, in serialized order.
    enum TuningValue
    {
        kVelocityThreshold,
        kMaxLinearCorrection,
        kMaxAngularCorrection, // degrees
        kMaxTranslationSpeed,
        kMaxRotationSpeed, // degrees
        kMinPenetrationForPenalty,
        kBaumgarteScale,
        kBaumgarteTimeOfImpactScale,
        kTimeToSleep, // seconds
        kLinearSleepTolerance,
        kAngularSleepTolerance, // degrees
        kTuningValueCount
    };

    explicit Physics2DSettings(MemLabel label);
    ~Physics2DSettings() override = default;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity);
    int GetVelocityIterations() const { return m_VelocityIterations; }
    int GetPositionIterations() const { return m_PositionIterations; }
    void SetVelocityIterations(int iterations);
    void SetPositionIterations(int iterations);
    float GetTuningValue(TuningValue which) const { return *TuningField(which); }
    void SetTuningValue(TuningValue which, float value);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    void SetRaycastsStartInColliders(bool value) { m_RaycastsStartInColliders = value; }
    void SetChangeStopsCallbacks(bool value) { m_ChangeStopsCallbacks = value; }
    PhysicsMaterial2D* GetDefaultMaterial() const;
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }

    // Layers outside 0..31 log an error and change nothing (the getter answers false).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Gravity into the world; a gravity other than (0, 0) wakes every dynamic body that feels it.
    void ApplyGravity();
    // The tuning values that Box2D takes at run time: the skin radius and the velocity threshold.
    void ApplyTuningValues();

  private:
    float* TuningField(TuningValue which) { return &m_VelocityThreshold + which; }
    const float* TuningField(TuningValue which) const { return &m_VelocityThreshold + which; }

    std::vector<uint32_t> m_LayerCollisionMatrix;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    Vector2f m_Gravity;
    int m_VelocityIterations;
    int m_PositionIterations;
    // Contiguous, in TuningValue order.
    float m_VelocityThreshold;
    float m_MaxLinearCorrection;
    float m_MaxAngularCorrection;
    float m_MaxTranslationSpeed;
    float m_MaxRotationSpeed;
    float m_MinPenetrationForPenalty;
    float m_BaumgarteScale;
    float m_BaumgarteTimeOfImpactScale;
    float m_TimeToSleep;
    float m_LinearSleepTolerance;
    float m_AngularSleepTolerance;
    bool m_RaycastsHitTriggers;
    bool m_RaycastsStartInColliders;
    bool m_ChangeStopsCallbacks;
};

// The settings of slot 16, or null before they are loaded.
Physics2DSettings* GetPhysics2DSettingsPtr();
// The settings' gravity, or (0, -9.81) without settings.
Vector2f GetPhysics2DGravity();

// What shapes and fixtures built from now on take from the settings (colliders read these).
float GetPhysics2DPolygonRadius();
float GetPhysics2DVelocityThreshold();
// Box2D's own skin radius and velocity threshold again (the engine reset).
void ResetPhysics2DTuningValues();
