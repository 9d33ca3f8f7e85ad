/*
 * Runs the physics work of the player loop: it simulates the main scene, copies the resulting body
 * poses to transforms, blends those poses between fixed steps, and steps the cloth scenes as jobs.
 * StepSimulation stores the pose an interpolated body has before the step; InterpolateBodyPoses
 * later blends from it to the actor's current pose, and RestoreBodyPoses puts the actor's own pose
 * back. These three share the interpolation list. StepClothScenes leaves its job group, job
 * records and renderers in members, so FinishClothScenes has to follow it before the next cloth
 * step.
 */
#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Bit of a game object's combined message mask: some component wants "OnDidVelocityChange".
const uint32_t kWantsVelocityChange = 0x20;

// Without a time manager the step is 0.02 seconds, that is 50 steps per second.
float FixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

// The main scene must exist: StepSimulation tests for it first, and here it is used untested.
void SimulateMainScene(float dt)
{
    PhysicsKit::Scene* scene = GetMainScene();
    scene->Simulate(dt);
    scene->FlushStream();
    scene->FetchResults(true);
}

// One set bit means that at least one component wants the message; empty component slots are
// skipped.
uint32_t CombinedMessageMask(Norvo::GameObject& gameObject)
{
    uint32_t mask = 0;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Norvo::Component* component = gameObject.GetComponentPtrAtIndex(i))
            mask |= component->GetMessageMask();
    return mask;
}

// Whether a component class of the object handles the message: without one, sending it reaches nobody.
bool HasHandlerFor(const Norvo::GameObject& gameObject, const MessageDescriptor& message)
{
    const MessageHandler* handler = GetMessageHandler();
    if (!handler)
        return false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (handler->HasMessageCallback(message.messageID, gameObject.GetComponentClassIDAtIndex(i)))
            return true;
    return false;
}

// The body's velocity is read only for an object that hears it.
void SendVelocityChange(Transform& transform, const PhysicsKit::Actor& actor)
{
    // Both tests must pass: a component class has to handle the message, and a component's own
    // mask has to ask for it.
    Norvo::GameObject* gameObject = transform.GetGameObject();
    if (!gameObject || !HasHandlerFor(*gameObject, Messages::kDidVelocityChange) ||
        !(CombinedMessageMask(*gameObject) & kWantsVelocityChange))
        return;
    Vector3f argument = actor.GetLinearVelocity();
    MessagePayload payload = MessagePayload::FromObject(&argument, kMessageParamVelocityChange);
    gameObject->SendMessage(Messages::kDidVelocityChange, payload);
}

// The write-back walks bodies scattered in memory: while it writes one, it fetches the link three
// ahead, the transform and actor two ahead and the game object of the next.
void PrefetchBodiesAhead(const IntrusiveListNode<PhysicsBodyLink>& node, const IntrusiveListNode<PhysicsBodyLink>* end)
{
    // Slot 0 is the next node, slot 2 the third. Near the list's end the remaining slots stay
    // null: with two nodes left, slots 0 and 1 are filled and no link is fetched.
    const IntrusiveListNode<PhysicsBodyLink>* ahead[3] = {nullptr, nullptr, nullptr};
    const IntrusiveListNode<PhysicsBodyLink>* walk = &node;
    for (const IntrusiveListNode<PhysicsBodyLink>*& slot : ahead)
    {
        walk = walk->next;
        if (!walk || walk == end)
            break;
        slot = walk;
    }
    if (ahead[2])
        __builtin_prefetch(ahead[2]);
    if (ahead[1])
    {
        // Reading the owner here is cheap because this node was fetched one body earlier, when it
        // was three ahead. A null transform or actor does no harm, since a prefetch of a bad
        // address does not fault.
        __builtin_prefetch(ahead[1]->owner->transform);
        __builtin_prefetch(ahead[1]->owner->actor);
    }
    // This calls into the transform, so unlike the plain prefetches above it needs the null test.
    if (ahead[0] && ahead[0]->owner->transform)
        __builtin_prefetch(ahead[0]->owner->transform->GetGameObject());
}

// Turns the rotation on by angular velocity times elapsed time, as an axis-angle quaternion. For a
// velocity of (0, 2, 0) and 0.01 seconds, half is 0.01 and the turn is about (0, 0.01, 0,
// 0.99995).
Quaternionf ExtrapolatedRotation(const Quaternionf& rotation, const Vector3f& angularVelocity, float elapsed)
{
    const float speed = Magnitude(angularVelocity);
    // Written as a negation so that a NaN speed also returns the rotation unchanged; it keeps the
    // division by speed below away from zero too.
    if (!(speed > 1e-5f))
        return rotation;
    const float half = 0.5f * speed * elapsed;
    const float s = std::sin(half) / speed;
    Quaternionf turn(angularVelocity.x * s, angularVelocity.y * s, angularVelocity.z * s, std::cos(half));
    // The sine and cosine parts already give length 1 up to rounding; this removes the rounding
    // error.
    const float length = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z + turn.w * turn.w);
    turn = length < 1e-5f ? Quaternionf::identity()
                          : Quaternionf(turn.x / length, turn.y / length, turn.z / length, turn.w / length);
    return turn * rotation;
}
} // namespace

void PhysicsManager::StepSimulation()
{
    if (!GetMainScene())
        return;
    for (IntrusiveListNode<InterpolationRecord>* node = m_InterpolationList.First();
         node && node != m_InterpolationList.End(); node = node->next)
    {
        InterpolationRecord& record = *node->owner;
        // Lets InterpolateBodyPoses treat the body again after this step, whatever had set the
        // flag before.
        record.skip = 0;
        if (record.body->interpolation == kInterpolateInterpolate && record.body->actor)
        {
            // Has to be read before the simulation. Afterwards it would equal the new pose, and
            // the blend would have the same pose at both ends.
            const PhysicsKit::Pose pose = record.body->actor->GetGlobalPose();
            record.previousPosition = pose.position;
            record.previousRotation = pose.rotation;
        }
    }
    if (PhysicsKit::Scene* inactive = GetInactiveScene())
        inactive->FlushCaches();
    SimulateMainScene(FixedDeltaTime());

    SetTransformMessagesEnabled(false);
    // The poses are world poses, so a parent has to be written before its children; written later,
    // it would carry them away from the poses they had just received.
    for (IntrusiveList<PhysicsBodyLink>& list : m_DepthLists)
        for (IntrusiveListNode<PhysicsBodyLink>* node = list.First(); node && node != list.End(); node = node->next)
        {
            PrefetchBodiesAhead(*node, list.End());
            PhysicsBodyLink& body = *node->owner;
            // A body skipped here keeps its transform as it is and sends no velocity message
            // either.
            if (!body.actor || !body.transform || body.actor->IsSleeping() || body.writeBackSuppression != 0)
                continue;
            const PhysicsKit::Pose pose = body.actor->GetGlobalPose();
            body.transform->SetPositionAndRotation(pose.position, pose.rotation);
            SendVelocityChange(*body.transform, *body.actor);
        }
    // Switched on again before the events go out, so the scripts they reach do not run with
    // transform messages off.
    SetTransformMessagesEnabled(true);
    DispatchRecordedEvents();
}

// Simulates with no time passing and then dispatches the recorded events. Transforms and
// interpolation records are left alone.
void PhysicsManager::StepWithZeroTime()
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    scene->Simulate(0.0f);
    scene->FlushCaches();
    scene->FlushStream();
    scene->FetchResults(true);
    DispatchRecordedEvents();
}

// Undoes the displayed pose of InterpolateBodyPoses. Walking the interpolation list is enough,
// because that method moves no other bodies.
void PhysicsManager::RestoreBodyPoses()
{
    for (IntrusiveListNode<InterpolationRecord>* node = m_InterpolationList.First();
         node && node != m_InterpolationList.End(); node = node->next)
    {
        PhysicsBodyLink& body = *node->owner->body;
        if (!body.actor || !body.transform || body.actor->IsSleeping())
            continue;
        body.transform->SetPositionAndRotationSilently(body.actor->GetGlobalPosition(),
                                                       body.actor->GetGlobalOrientation());
    }
}

void PhysicsManager::InterpolateBodyPoses()
{
    TimeManager* time = GetTimeManagerPtr();
    if (!time || m_InterpolationList.IsEmpty())
        return;
    // Pairs with the restore at the end. The early return above comes before it, and the loop must
    // not gain a return, or the handlers would stay off.
    SilenceTransformChangedHandlers(true);
    const float elapsed = static_cast<float>(time->GetCurTime()) - static_cast<float>(time->GetFixedTime());
    const float fixedDelta = time->GetFixedDeltaTime();
    // With a fixed time of 1.04, a current time of 1.05 and a step of 0.02, elapsed is 0.01 and
    // the fraction 0.5. A zero step gives 1, which shows the current pose.
    float fraction = fixedDelta > 0 ? elapsed / fixedDelta : 1.0f;
    fraction = std::min(1.0f, std::max(0.0f, fraction));
    for (IntrusiveListNode<InterpolationRecord>* node = m_InterpolationList.First();
         node && node != m_InterpolationList.End(); node = node->next)
    {
        InterpolationRecord& record = *node->owner;
        PhysicsBodyLink& body = *record.body;
        if (record.skip || !body.actor || !body.transform || body.actor->IsSleeping())
            continue;
        const PhysicsKit::Pose pose = body.actor->GetGlobalPose();
        const Vector3f position = pose.position;
        const Quaternionf rotation = pose.rotation;
        if (body.interpolation == kInterpolateExtrapolate)
        {
            // Uses the unclamped elapsed time and velocity alone: at 3 units per second and 0.01
            // seconds the body is shown 0.03 ahead. Gravity and obstacles are not considered.
            body.transform->SetPositionAndRotation(
                position + body.actor->GetLinearVelocity() * elapsed,
                ExtrapolatedRotation(rotation, body.actor->GetAngularVelocity(), elapsed));
        }
        else if (body.interpolation == kInterpolateInterpolate)
        {
            // Fraction 0 shows the pose before the last step and 1 the pose after it, so the
            // display trails the simulation by up to one fixed step.
            Quaternionf between;
            Slerp(record.previousRotation, rotation, fraction, between);
            body.transform->SetPositionAndRotation(record.previousPosition * (1.0f - fraction) + position * fraction,
                                                   between);
        }
    }
    RestoreTransformChangedHandlers();
}

void PhysicsManager::StepClothScenes()
{
    TimeManager* time = GetTimeManagerPtr();
    const float delta = time ? time->GetDeltaTime() : 0.0f;
    // The first nonzero delta is taken whole, later ones count for 1%: from 0.02, a frame of 0.05
    // gives 0.0203. This runs before the early return, so the average stays current without cloth.
    m_SmoothedDeltaTime = m_SmoothedDeltaTime == 0 ? delta : 0.01f * delta + 0.99f * m_SmoothedDeltaTime;
    std::vector<PhysicsKit::Scene*>& pool = GetClothScenes();
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    if (pool.empty() || !sdk)
        return;
    // Every hand-over ends before the first job starts, so a step's targets are this frame's skin.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kClothPass, &m_SkinningJobs);
    SkinnedMeshRenderer::HandOverClothSkinning(m_SkinningJobs);

    // Without a smoothed frame time yet the ratio would be infinite: the step then runs unscaled.
    const float ratio = m_SmoothedDeltaTime > 0 ? FixedDeltaTime() / m_SmoothedDeltaTime : 1.0f;
    m_ClothSceneJobs.clear();
    m_ClothSceneJobs.reserve(pool.size()); // job records must not move once submitted
    for (PhysicsKit::Scene*& scene : pool)
    {
        if (!scene)
            continue;
        // The slot is a reference into the pool, so clearing it makes later frames skip the
        // released scene.
        if (scene->GetClothCount() == 0)
        {
            sdk->ReleaseScene(*scene);
            scene = nullptr;
            continue;
        }
        m_ClothSceneJobs.push_back({scene, m_Gravity, ratio, m_SmoothedDeltaTime});
    }
    JobScheduler* scheduler = GetJobScheduler();
    // The pool size is an upper bound, as empty slots get no job. Group -1 means the jobs run
    // right here.
    m_ClothJobGroup = scheduler && !m_ClothSceneJobs.empty() ? scheduler->BeginGroup(int(pool.size())) : -1;
    for (ClothSceneJob& job : m_ClothSceneJobs)
    {
        if (m_ClothJobGroup >= 0)
            scheduler->SubmitJob(m_ClothJobGroup, &PhysicsManager::SimulateClothSceneJob, &job, nullptr);
        else
            SimulateClothSceneJob(&job);
    }
}

// One cloth scene's step, on a worker: it touches only its scene, its cloths and their renderers'
// skinned vertices.
int32_t PhysicsManager::SimulateClothSceneJob(void* data)
{
    const ClothSceneJob& job = *static_cast<const ClothSceneJob*>(data);
    PhysicsKit::Scene& scene = *job.scene;
    // With a fixed step of 0.02 and a smoothed frame of 0.01 the ratio is 2, so gravity is doubled
    // for this step.
    scene.SetGravity(job.gravity * job.ratio);
    for (int i = 0; i < scene.GetClothCount(); ++i)
    {
        PhysicsKit::Cloth& cloth = scene.GetCloth(i);
        cloth.SetExternalAcceleration(cloth.GetExternalAcceleration() * job.ratio);
    }
    scene.Simulate(job.deltaTime);
    scene.FlushStream();
    scene.FetchResults(true);
    for (int i = 0; i < scene.GetClothCount(); ++i)
    {
        Norvo::Cloth* owner = static_cast<Norvo::Cloth*>(scene.GetCloth(i).GetUserData());
        // The class id is tested before the cast; other cloth is not written back here.
        if (owner && owner->GetClassID() == ClassID::kSkinnedCloth)
            static_cast<Norvo::SkinnedCloth*>(owner)->WriteBackSimulation();
    }
    return 0;
}

void PhysicsManager::FinishClothScenes()
{
    // Waiting comes first, because running jobs still read their records and write skinned
    // vertices. If nothing was started, the group is -1 and no wait happens.
    if (m_ClothJobGroup >= 0)
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(m_ClothJobGroup);
    m_ClothJobGroup = -1;
    m_ClothSceneJobs.clear();
    SkinnedMeshRenderer::UploadClothSkinning(m_SkinningJobs);
    m_SkinningJobs.clear();
}

PhysicsKit::Scene* PhysicsManager::GetClothScene()
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::GetClothScene();
}
