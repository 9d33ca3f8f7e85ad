#pragma once
// Cloth that follows the skin of the SkinnedMeshRenderer on its game object (class id 163): every
// frame the skinned vertices become the kit cloth's targets, each vertex may stray only within its
// coefficients, and the simulated result replaces the skinned vertices the renderer draws. The root's
// movement through the world adds drag and inertia. It lives in one of the physics manager's cloth
// scenes, stepped by a job per scene late in the frame.
//
// Threads: creation, the late update, TakeSkinnedVertices and the setters run on the main thread;
// WriteBackSimulation runs on the job thread of its scene, between the hand-over and the main thread's
// wait for the cloth jobs, and writes only into the renderer's skinned vertex memory.
#include <vector>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Physics3D/Cloth/Cloth.h"
#include "Runtime/Physics3D/Cloth/ClothConstrainCoefficients.h"

class SkinnedMeshRenderer;
struct SkinnedClothVertices;

namespace Norvo
{
class SkinnedCloth : public Cloth
{
    NORVO_DECLARE_OBJECT_CLASS(SkinnedCloth, ClassID::kSkinnedCloth, Cloth)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SkinnedCloth(MemLabel label);
    ~SkinnedCloth() override;

    void ResetToDefaults() override;
    // Loaded coefficients reach a kit cloth that already exists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void LateUpdate() override;
    void FixedUpdate() override {}
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void CreateKitCloth() override;
    void DestroyKitCloth() override;

    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    const std::vector<ClothConstrainCoefficients>& GetCoefficients() const { return m_Coefficients; }
    // Same count as the current coefficients (the caller checks).
    void SetCoefficients(const ClothConstrainCoefficients* coefficients);
    // One entry per simulated vertex (new ones take the defaults); the kit gets them scaled by the fade.
    void ApplyCoefficients();
    // Enables when asked to, then fades the maximum distances to 1 (enabled) or 0 over fadeTime seconds;
    // at 0 the component disables itself.
    void SetEnabledFading(bool enabled, float fadeTime);
    float GetFadeValue() const { return m_FadeValue; }

    // The renderer's skinned vertices of this frame (main thread).
    void TakeSkinnedVertices(const SkinnedClothVertices& vertices);
    // The step's result into the renderer's skinned vertices (the scene's job thread).
    void WriteBackSimulation();

  private:
    SkinnedMeshRenderer* GetRenderer() const;
    // The renderer this cloth was handed to, found by id: when a whole scene is freed at once the renderer
    // may be gone before the cloth, while its game object still lists it.
    SkinnedMeshRenderer* GetDrivenRenderer() const;
    Vector3f RootPosition() const;
    void RestartFollowing();

    float m_WorldVelocityScale;
    float m_WorldAccelerationScale;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

    float m_FadeValue = 0;
    float m_FadeTarget = 1;
    float m_FadeTime = 0.1f;
    bool m_FirstFrame = true;
    void* m_OutputPositions = nullptr;
    void* m_OutputNormals = nullptr;
    void* m_OutputTangents = nullptr;
    Matrix3x3f m_InverseRootRotation;
    int m_OutputStride = 0;
    Vector3f m_LastRootPosition;
    Vector3f m_RootVelocity;
    int m_DrivenRendererID = 0;
};
} // namespace Norvo
