/*
 * Feeds a renderer's skinned vertices to a simulated cloth and writes the simulated shape back
 * over them. TakeSkinnedVertices merges the mesh vertices through the remap table into the
 * simulated ones, sends them as constraint targets and keeps the output pointers, the stride and
 * the inverse root rotation. WriteBackSimulation depends on that stored state, so it has to come
 * after it and while the vertex memory is still valid. LateUpdate turns root motion into an
 * external acceleration and advances the fade, which reaches the kit as scaled maximum distances
 * through ApplyCoefficients.
 */
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"

#include <algorithm>
#include <cstring>

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Cloth/ClothRandom.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Time/TimeManager.h"

template <class TransferFunction> void ClothConstrainCoefficients::Transfer(TransferFunction& transfer)
{
    TRANSFER(maxDistance);
    TRANSFER(maxDistanceBias);
    TRANSFER(collisionSphereRadius);
    TRANSFER(collisionSphereDistance);
}

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(SkinnedCloth)

namespace
{
// Stride is the distance in bytes between entries. Copying the 12 bytes of three floats keeps this
// independent of the alignment of the interleaved vertex data.
Vector3f ReadVector(const void* base, int stride, size_t i)
{
    Vector3f v;
    std::memcpy(&v.x, static_cast<const unsigned char*>(base) + i * size_t(stride), 12);
    return v;
}

void WriteVector(void* base, int stride, size_t i, const Vector3f& v)
{
    std::memcpy(static_cast<unsigned char*>(base) + i * size_t(stride), &v.x, 12);
}
} // namespace

SkinnedCloth::SkinnedCloth(MemLabel label)
    : Cloth(label), m_WorldVelocityScale(0.5f), m_WorldAccelerationScale(1), m_LastRootPosition(0, 0, 0),
      m_RootVelocity(0, 0, 0)
{
}

SkinnedCloth::~SkinnedCloth()
{
    // The update list must not keep a node that belongs to a destroyed object.
    m_FixedUpdateNode.Unlink();
    DestroyKitCloth();
}

// Fade and root motion state are not transferred, so a loaded cloth starts from the constructor
// and member defaults for them.
template <class TransferFunction> void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_WorldVelocityScale);
    TRANSFER(m_WorldAccelerationScale);
    TRANSFER(m_Coefficients);
}

NORVO_IMPLEMENT_TRANSFER(SkinnedCloth)

void SkinnedCloth::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1;
    m_Coefficients.clear();
}

void SkinnedCloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (GetKitCloth())
        ApplyCoefficients();
}

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

Vector3f SkinnedCloth::RootPosition() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Transform* root = renderer ? renderer->GetRootTransform() : nullptr;
    return root ? root->GetPosition() : Vector3f(0, 0, 0);
}

// Makes the current root position the starting point. Without this, a root standing at x = 100
// would look as if it had jumped there from the origin within one frame, and the cloth would get a
// huge acceleration.
void SkinnedCloth::RestartFollowing()
{
    m_LastRootPosition = RootPosition();
    m_RootVelocity = Vector3f(0, 0, 0);
}

void SkinnedCloth::AddToManager()
{
    // Whatever the node's name suggests, it is registered with the late behaviour manager: the
    // work is done in LateUpdate, and FixedUpdate is empty.
    GetLateBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void SkinnedCloth::RemoveFromManager()
{
    GetLateBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

void SkinnedCloth::CreateKitCloth()
{
    // Runs before the mesh check, so a renderer that has lost its mesh also loses the old cloth.
    DestroyKitCloth();
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!mesh)
        return;
    RestartFollowing();
    renderer->SetCloth(this);
    m_DrivenRendererID = renderer->GetInstanceID();
    // Recorded before anything can fail, because TakeSkinnedVertices compares this reference with
    // the renderer's mesh to decide on a rebuild.
    SetMeshReference(PPtr<Mesh>(mesh));
    // A failed build leaves counts of 0, and cooking then fails with its message.
    BuildSimulationMesh(false, true, 1);
    PhysicsKit::ClothDescription description;
    FillClothDescription(description, false);
    description.flags |= PhysicsKit::kClothDisableCollision;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    PhysicsKit::Scene* scene = manager ? manager->GetClothScene() : nullptr;
    PhysicsKit::Cloth* cloth = scene && description.clothMesh ? scene->CreateCloth(description) : nullptr;
    // With no cloth created to use it, the cooked mesh is still ours to release.
    if (!cloth && description.clothMesh && GetPhysicsSDK())
        GetPhysicsSDK()->ReleaseClothMesh(*description.clothMesh);
    SetKitCloth(cloth, scene);
    ApplyCoefficients();
    // Until TakeSkinnedVertices supplies new pointers, WriteBackSimulation returns at once instead
    // of writing into the vertices of an earlier frame.
    m_OutputPositions = m_OutputNormals = m_OutputTangents = nullptr;
    m_OutputStride = 0;
}

void SkinnedCloth::DestroyKitCloth()
{
    Cloth::DestroyKitCloth();
    // The renderer may have been handed another cloth since, and that link must survive.
    if (SkinnedMeshRenderer* renderer = GetDrivenRenderer())
        if (renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
    m_DrivenRendererID = 0;
}

SkinnedMeshRenderer* SkinnedCloth::GetDrivenRenderer() const
{
    if (m_DrivenRendererID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(m_DrivenRendererID);
    return object && Object::IsDerivedFromClassID(object->GetClassID(), SkinnedMeshRenderer::kClassID)
               ? static_cast<SkinnedMeshRenderer*>(object)
               : nullptr;
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    // Enabling twice must not restart the fade.
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (!enabled)
    {
        // Disabling only detaches the renderer here; the kit cloth is kept, and enabling again
        // hooks it up without a rebuild.
        if (renderer && renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
        return;
    }
    // Starts at 0, where the vertices are held to the skin, and lets LateUpdate release them over
    // 0.1 seconds. The first-frame flag makes the next hand-over put the cloth onto the current
    // skin instead of leaving it where it last was.
    m_FadeValue = 0;
    m_FadeTarget = 1;
    m_FadeTime = 0.1f;
    m_FirstFrame = true;
    if (renderer && GetKitCloth())
    {
        renderer->SetCloth(this);
        m_DrivenRendererID = renderer->GetInstanceID();
    }
    RestartFollowing();
}

void SkinnedCloth::ApplyCoefficients()
{
    m_Coefficients.resize(GetSimulatedVertexCount());
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth || m_Coefficients.empty())
        return;
    // The exact comparison works because LateUpdate clamps the fade to its target, so a finished
    // fade is exactly 1.
    if (m_FadeValue == 1.0f)
    {
        // The cast needs both structs to share one layout, with an entry every 16 bytes.
        cloth->SetConstrainCoefficients(
            reinterpret_cast<const PhysicsKit::ClothConstrainCoefficients*>(m_Coefficients.data()), 16);
        return;
    }
    // Scaling a copy keeps the stored coefficients at full size. At a fade of 0.25 a maximum
    // distance of 0.4 is sent as 0.1; the other three values go out unchanged.
    std::vector<ClothConstrainCoefficients> faded = m_Coefficients;
    for (ClothConstrainCoefficients& c : faded)
        c.maxDistance *= m_FadeValue;
    cloth->SetConstrainCoefficients(reinterpret_cast<const PhysicsKit::ClothConstrainCoefficients*>(faded.data()), 16);
}

void SkinnedCloth::SetCoefficients(const ClothConstrainCoefficients* coefficients)
{
    std::copy(coefficients, coefficients + m_Coefficients.size(), m_Coefficients.begin());
    ApplyCoefficients();
}

void SkinnedCloth::SetEnabledFading(bool enabled, float fadeTime)
{
    if (enabled && !GetEnabled())
        SetEnabled(true);
    // Set after SetEnabled, which writes its own target and time. When fading out, the component
    // stays enabled until LateUpdate has brought the fade to 0.
    m_FadeTarget = enabled ? 1.0f : 0.0f;
    m_FadeTime = fadeTime;
}

void SkinnedCloth::TakeSkinnedVertices(const SkinnedClothVertices& vertices)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!vertices.positions || vertices.stride < 12)
        return;
    // A mesh that cannot be built is not retried every frame; a new mesh or a changed one is.
    if (mesh != static_cast<Mesh*>(GetMeshReference()) ||
        (GetKitCloth() && mesh && mesh->GetVertexCount() != GetRemap().size()))
        CreateKitCloth();
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    Transform* root = renderer->GetRootTransform();
    const Quaternionf rotation = root ? root->GetRotation() : Quaternionf(0, 0, 0, 1);
    // Negating x, y and z gives the inverse of a unit quaternion. The matrix is stored so that
    // WriteBackSimulation need not ask the transform.
    QuaternionToMatrix3x3(Quaternionf(-rotation.x, -rotation.y, -rotation.z, rotation.w), m_InverseRootRotation);

    const std::vector<uint16_t>& remap = GetRemap();
    std::vector<Vector3f>& positions = Positions();
    std::vector<Vector3f>& normals = Normals();
    // Several mesh vertices can share a simulated one, and the last one read wins. With a remap of
    // {0, 1, 0}, vertices 0 and 2 both write entry 0 and vertex 2's value stays; on the way back
    // both receive entry 0. The source must hold at least as many vertices as the remap.
    for (size_t i = 0; i < remap.size(); ++i)
    {
        positions[remap[i]] = ReadVector(vertices.positions, vertices.stride, i);
        if (vertices.normals)
            normals[remap[i]] = ReadVector(vertices.normals, vertices.stride, i);
    }
    // Moves the simulated vertices themselves onto the skin once. The constraint calls below only
    // set what they are held to.
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        cloth->SetPositions(positions.data(), 12);
    }
    cloth->SetConstrainPositions(positions.data(), 12);
    if (vertices.normals)
        cloth->SetConstrainNormals(normals.data(), 12);
    m_OutputPositions = vertices.positions;
    m_OutputNormals = vertices.normals;
    m_OutputTangents = vertices.tangents;
    m_OutputStride = vertices.stride;
}

void SkinnedCloth::WriteBackSimulation()
{
    if (!m_OutputPositions)
        return;
    std::vector<Vector3f>& positions = Positions();
    std::vector<Vector3f>& normals = Normals();
    const uint32_t count = std::min<uint32_t>(GetSimulatedVertexCount(), uint32_t(positions.size()));
    for (uint32_t i = 0; i < count; ++i)
    {
        // The rotation is done in place, so a second pass over the same data would turn it twice.
        positions[i] = m_InverseRootRotation.MultiplyVector3(positions[i]);
        normals[i] = m_InverseRootRotation.MultiplyVector3(normals[i]);
    }
    const std::vector<uint16_t>& remap = GetRemap();
    for (size_t i = 0; i < remap.size(); ++i)
    {
        WriteVector(m_OutputPositions, m_OutputStride, i, positions[remap[i]]);
        if (m_OutputNormals)
            WriteVector(m_OutputNormals, m_OutputStride, i, normals[remap[i]]);
    }
    // Tangents are not simulated: the skinned ones are only rotated like the rest. Just the first
    // three floats are rewritten, so anything stored behind them in the vertex is kept.
    if (m_OutputTangents)
        for (size_t i = 0; i < remap.size(); ++i)
            WriteVector(m_OutputTangents, m_OutputStride, i,
                        m_InverseRootRotation.MultiplyVector3(ReadVector(m_OutputTangents, m_OutputStride, i)));
}

void SkinnedCloth::LateUpdate()
{
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
    {
        const Vector3f base = GetExternalAcceleration() + ClothRandom::NextAcceleration(GetRandomAcceleration());
        const Vector3f root = RootPosition();
        // Without a frame time there is no velocity to speak of, and 1/dt would be infinite.
        const float inverse = dt > 0 && time ? time->GetInvDeltaTime() : 0.0f;
        // Last minus current, so this points against the root's motion, like the air the cloth
        // feels. With a dt of 0.02, a root going from rest to 0.1 along x gives -5; at the default
        // scales drag is -5 * 5 * 0.5 = -12.5 and inertia is 5 * 50 = 250, adding -262.5 in total.
        // At steady speed the next frame has no inertia and only the -12.5 remains.
        const Vector3f velocity = (m_LastRootPosition - root) * inverse;
        const Vector3f inertia = (m_RootVelocity - velocity) * inverse * m_WorldAccelerationScale;
        m_LastRootPosition = root;
        m_RootVelocity = velocity;
        cloth->SetExternalAcceleration(base + velocity * Magnitude(velocity) * m_WorldVelocityScale - inertia);
    }
    if (m_FadeValue != m_FadeTarget)
    {
        // A zero fade time jumps to the target and avoids the division below.
        if (m_FadeTime == 0)
            m_FadeValue = m_FadeTarget;
        else
        {
            // The fade time covers the whole range from 0 to 1: with a dt of 0.02 and a time of
            // 0.1, each frame moves the fade by 0.2. Clamping stops it on the target without
            // overshoot.
            const float stepSize = dt / m_FadeTime;
            m_FadeValue = m_FadeValue < m_FadeTarget ? std::min(m_FadeValue + stepSize, m_FadeTarget)
                                                     : std::max(m_FadeValue - stepSize, m_FadeTarget);
        }
        ApplyCoefficients();
        // Disabling waits for the faded-out state, so the renderer is detached only once the cloth
        // has been drawn back to the skin.
        if (m_FadeValue == 0 && m_FadeTarget == 0)
            SetEnabled(false);
    }
}
} // namespace Norvo
