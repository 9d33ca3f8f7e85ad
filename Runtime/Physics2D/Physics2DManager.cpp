#include "Runtime/Physics2D/Physics2DManager.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DBodyState.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const float kDefaultFixedDeltaTime2D = 0.02f;

float FixedDeltaTimeOrDefault()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : kDefaultFixedDeltaTime2D;
}

IgnoredColliderPair OrderedPair(Behaviour* a, Behaviour* b)
{
    return a->GetInstanceID() < b->GetInstanceID() ? IgnoredColliderPair{a, b} : IgnoredColliderPair{b, a};
}

// Box2D asks the contact filter again about the existing contacts of the collider's fixtures.
void RefilterColliderContacts(Behaviour* collider)
{
    b2World* world = GetPhysics2DWorld();
    if (!world)
        return;
    const uintptr_t key = reinterpret_cast<uintptr_t>(collider);
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            if (fixture->GetUserData().pointer == key)
            {
                fixture->Refilter();
                if (TriggerOverlaps2D* overlaps = GetTriggerOverlaps2D())
                    overlaps->Refilter(fixture);
            }
}

// The passes reach a body's Box2D body and game object through pointers, neighbours lying apart in
// memory: the walks ask for the next body's early.
void PrefetchRigidbody(const Rigidbody2D* rigidbody)
{
    __builtin_prefetch(rigidbody->GetBody());
    __builtin_prefetch(rigidbody->GetGameObject());
}

// Rigidbody2D::GetTransform for the passes' loops: the transform is nearly always the first component,
// so that entry is looked at in place before the general search.
Transform* TransformOfBody(const Rigidbody2D& rigidbody)
{
    const Norvo::GameObject* gameObject = rigidbody.GetGameObject();
    if (!gameObject)
        return nullptr;
    if (gameObject->GetComponentCount() > 0 && ClassID::IsTransform(gameObject->GetComponentClassIDAtIndex(0)))
    {
        Norvo::Component* first = gameObject->GetComponentPtrAtIndex(0);
        return first && ClassID::IsTransform(first->GetCachedClassID()) ? static_cast<Transform*>(first) : nullptr;
    }
    return static_cast<Transform*>(gameObject->GetTransform());
}

// The lines of a transform that a write-back reads and writes (its parent, pose and change flags).
void PrefetchTransform(const Transform* transform)
{
    if (!transform)
        return;
    const char* bytes = reinterpret_cast<const char*>(transform);
    __builtin_prefetch(bytes, 1);
    __builtin_prefetch(bytes + 64, 1);
    __builtin_prefetch(bytes + 128, 1);
}

void SetRigidbodyTransformMessages(bool enabled)
{
    if (MessageHandler* handler = GetMessageHandler())
        handler->SetMessageEnabled(ClassID::kRigidbody2D, Messages::kTransformChanged.messageID, enabled);
}
} // namespace

size_t IgnoredColliderPairHash::operator()(const IgnoredColliderPair& pair) const
{
    const uint64_t a = uint32_t(pair.first->GetInstanceID());
    const uint64_t b = uint32_t(pair.second->GetInstanceID());
    return size_t((a << 32 | b) * 0x9E3779B97F4A7C15ull >> 16);
}

Physics2DManager::Physics2DManager()
{
    Object::FindAllDerivedClasses(ClassID::kCollider2D, &m_ColliderClasses, true);
}

Physics2DManager::~Physics2DManager()
{
    m_InterpolationList.Clear();
    for (IntrusiveList<Rigidbody2D>& list : m_DepthLists)
        list.Clear();
}

void Physics2DManager::Step()
{
    StepWith(FixedDeltaTimeOrDefault());
}

void Physics2DManager::InterpolatePoses()
{
    TimeManager* time = GetTimeManagerPtr();
    if (!time)
        return;
    InterpolatePosesAt(time->GetCurTime(), time->GetFixedTime(), time->GetFixedDeltaTime());
}

void Physics2DManager::SetTransformMessagesEnabled(bool enabled)
{
    if (MessageHandler* handler = GetMessageHandler())
        for (int classID : m_ColliderClasses)
            handler->SetMessageEnabled(classID, Messages::kTransformChanged.messageID, enabled);
    m_TransformMessagesEnabled = enabled;
}

bool Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    Transform* transform = body.GetTransform();
    int depth = transform ? transform->GetDepth() : 0;
    if (depth >= kDepthListCount)
        depth = kDepthListCount - 1;
    m_DepthLists[depth].PushBack(body.GetManagerLink());
    m_InterpolationListDirty = true;
    return true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    // A change message of a pass may take a written body away before its change went out.
    for (PendingWrite& write : m_PendingWrites)
        if (write.body == &body)
            write = PendingWrite{nullptr, nullptr};
    body.GetManagerLink().Unlink();
    body.GetMotionState().interpolationLink.Unlink();
    m_InterpolationListDirty = true;
}

void Physics2DManager::IgnoreCollision(Behaviour* a, Behaviour* b, bool ignore)
{
    if (!a || !b || a == b)
        return;
    const IgnoredColliderPair key = OrderedPair(a, b);
    if (ignore)
        m_IgnoredPairs.insert(key);
    else if (m_IgnoredPairs.erase(key) == 0)
        return;
    RefilterColliderContacts(key.first);
    RefilterColliderContacts(key.second);
}

bool Physics2DManager::GetIgnoreCollision(Behaviour* a, Behaviour* b) const
{
    if (!a || !b || a == b)
        return false;
    return m_IgnoredPairs.count(OrderedPair(a, b)) != 0;
}

void Physics2DManager::RemoveIgnoredPairs(Behaviour* collider)
{
    for (auto pair = m_IgnoredPairs.begin(); pair != m_IgnoredPairs.end();)
        pair = pair->first == collider || pair->second == collider ? m_IgnoredPairs.erase(pair) : std::next(pair);
}

void Physics2DManager::StepWith(float fixedDeltaTime)
{
    b2World* world = GetPhysics2DWorld();
    if (!world)
        return;
    for (auto* node = m_InterpolationList.First(); node && node != m_InterpolationList.End(); node = node->next)
    {
        Rigidbody2D& body = *node->owner->owner;
        if (node->next && node->next != m_InterpolationList.End())
            __builtin_prefetch(node->next->owner->owner->GetBody());
        if (!IsSimulatedBody(body.GetBody()))
            continue;
        if (body.GetInterpolation() != Rigidbody2D::kNoInterpolation)
            body.StorePreviousPose();
        else
            body.GetMotionState().interpolationValid = false;
    }

    // Box2D tests its touches against the poses at the start of the step too.
    UpdatePhysics2DTriggerOverlaps();
    Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    world->Step(fixedDeltaTime, settings ? settings->GetVelocityIterations() : 8,
                settings ? settings->GetPositionIterations() : 3);

    SetTransformMessagesEnabled(false);
    const bool rebuild = m_InterpolationListDirty;
    if (rebuild)
        m_InterpolationList.Clear();
    // While every body is dynamic and awake, the change messages of the writes are no news to any of
    // them (each one's own pose comes from its body): the last flush leaves them out.
    bool onlyAwakeDynamicBodies = true;
    for (IntrusiveList<Rigidbody2D>& list : m_DepthLists)
    {
        // The transform of the body in turn, found one turn ahead; null when it must be looked up.
        Transform* transform = nullptr;
        bool transformFound = false;
        for (auto* node = list.First(); node && node != list.End();)
        {
            Rigidbody2D& rigidbody = *node->owner;
            // A kinematic or sleeping body follows its ancestors' writes when it hears of them.
            const b2Body* body = rigidbody.GetBody();
            if (body && !(body->GetType() == b2_dynamicBody && body->IsAwake()))
            {
                onlyAwakeDynamicBodies = false;
                if (!m_PendingWrites.empty())
                {
                    // Its messages may change any game object's components.
                    FlushPendingWrites();
                    transformFound = false;
                }
            }
            if (!transformFound)
                transform = TransformOfBody(rigidbody);
            // A change message may re-register a body (a parent change): take the next node first. The
            // body after it is asked for two turns ahead and the next one's transform one turn ahead: each
            // lies behind a chain of pointers, and its loads then overlap with this body's write.
            auto* next = node->next;
            transformFound = next && next != list.End();
            Transform* nextTransform = nullptr;
            if (transformFound)
            {
                if (next->next && next->next != list.End())
                    PrefetchRigidbody(next->next->owner);
                nextTransform = TransformOfBody(*next->owner);
                PrefetchTransform(nextTransform);
            }
            if (IsSimulatedBody(rigidbody.GetBody()))
                WriteBack(rigidbody, transform, rebuild, fixedDeltaTime);
            transform = nextTransform;
            node = next;
        }
    }
    if (onlyAwakeDynamicBodies)
        SetRigidbodyTransformMessages(false);
    FlushPendingWrites();
    if (onlyAwakeDynamicBodies)
        SetRigidbodyTransformMessages(true);
    m_InterpolationListDirty = false;
    SetTransformMessagesEnabled(true);
    ReportPhysics2DCollisions();
}

void Physics2DManager::WriteBack(Rigidbody2D& rigidbody, Transform* transform, bool rebuildInterpolation,
                                 float fixedDeltaTime)
{
    Rigidbody2DMotionState& motion = rigidbody.GetMotionState();
    const bool movePending = motion.movePending;
    if (movePending)
        rigidbody.FinishMovePosition();
    if (motion.rotatePending)
        rigidbody.FinishMoveRotation();
    if (rebuildInterpolation && rigidbody.GetInterpolation() != Rigidbody2D::kNoInterpolation)
        m_InterpolationList.PushBack(motion.interpolationLink);
    b2Body* body = rigidbody.GetBody();
    if (!body || IsSleepingBody(body))
        return;

    b2Vec2 position = body->GetPosition();
    float angle = body->GetAngle();
    if (movePending && body->GetMass() > 0.0f)
    {
        // The move's velocity left gravity out for this step; the transform shows where gravity takes it.
        const Vector2f gravity = GetPhysics2DGravity();
        const float share = fixedDeltaTime * body->GetGravityScale() / body->GetMass();
        position += b2Vec2(gravity.x * share, gravity.y * share);
    }
    if (!IsFinite2D(position.x) || !IsFinite2D(position.y) || !IsFinite2D(angle))
    {
        rigidbody.ResetInvalidPose();
        position = body->GetPosition();
        angle = body->GetAngle();
    }

    if (!transform)
        return;
    // The synced pose stands for the transform's while only the passes wrote since: they move a whole
    // hierarchy along x and y and about z, which changes neither the z nor, after the replacement of
    // the z part below, the rotation of anything under them.
    Vector3f worldPosition = motion.synced.position;
    Quaternionf worldRotation = motion.synced.rotation;
    if (!motion.syncedIsWorldPose)
        transform->GetPositionAndRotation(worldPosition, worldRotation);
    // Replace the z part of the rotation only, so tilts about x and y survive. Without a tilt that is the
    // body's z rotation itself.
    const Quaternionf rotation = worldRotation.x == 0.0f && worldRotation.y == 0.0f
                                     ? ZRotation(angle)
                                     : ZRotation(angle - ZAngleOf(worldRotation)) * worldRotation;
    const Vector3f newPosition(position.x, position.y, worldPosition.z);
    WritePose(rigidbody, *transform, newPosition, rotation);
    motion.current.position = newPosition;
    motion.current.rotation = rotation;
}

void Physics2DManager::WritePose(Rigidbody2D& rigidbody, Transform& transform, const Vector3f& position,
                                 const Quaternionf& rotation)
{
    Rigidbody2DMotionState& motion = rigidbody.GetMotionState();
    motion.writeGuard = true;
    // What SetPositionAndRotation does, with the notification left to FlushPendingWrites.
    transform.SetPositionAndRotationSilently(position, rotation);
    transform.AddPendingChangeMask(kPositionChanged | kRotationChanged);
    // Field by field: a copied temporary would be read back whole right after its two halves were stored.
    PendingWrite& pending = m_PendingWrites.emplace_back();
    pending.body = &rigidbody;
    pending.transform = &transform;
    motion.synced.position = position;
    motion.synced.rotation = rotation;
    motion.syncedIsWorldPose = true;
}

void Physics2DManager::FlushPendingWrites()
{
    // Parents were written before their children: the first pending transform of a hierarchy sends the
    // change of its whole subtree, which takes the pending bits of the transforms below it along, so a
    // body's own change has gone out by its turn here. A message may take bodies away (RemoveRigidbody
    // clears their entries) but adds no writes: index.
    for (size_t i = 0; i < m_PendingWrites.size(); ++i)
    {
        Transform* transform = m_PendingWrites[i].transform;
        if (transform && transform->GetPendingChangeMask() != 0)
            transform->FlushDeferredChanges();
        if (Rigidbody2D* body = m_PendingWrites[i].body)
            body->GetMotionState().writeGuard = false;
    }
    m_PendingWrites.clear();
}

void Physics2DManager::InterpolatePosesAt(double currentTime, double fixedTime, float fixedDeltaTime)
{
    if (m_InterpolationList.IsEmpty())
        return;
    SetTransformMessagesEnabled(false);
    SetRigidbodyTransformMessages(false);

    // In double: after hours of play the two times no longer differ by a step in float.
    const float elapsed = float(currentTime - fixedTime);
    const float t = fixedDeltaTime > 0.0f ? elapsed / fixedDeltaTime : 1.0f;
    const float blend = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);

    for (auto* node = m_InterpolationList.First(); node && node != m_InterpolationList.End(); node = node->next)
    {
        Rigidbody2DMotionState& motion = *node->owner;
        Rigidbody2D& rigidbody = *motion.owner;
        if (node->next && node->next != m_InterpolationList.End())
            PrefetchRigidbody(node->next->owner->owner);
        const int mode = rigidbody.GetInterpolation();
        const b2Body* body = rigidbody.GetBody();
        if (!IsSimulatedBody(body) || mode == Rigidbody2D::kNoInterpolation || !motion.interpolationValid ||
            IsSleepingBody(body))
            continue;
        Vector3f position;
        Quaternionf rotation;
        if (mode == Rigidbody2D::kInterpolate)
        {
            position = motion.previous.position * (1.0f - blend) + motion.current.position * blend;
            // A body that did not turn in the last step keeps its rotation without a blend.
            const Quaternionf& from = motion.previous.rotation;
            const Quaternionf& to = motion.current.rotation;
            if (from.x == to.x && from.y == to.y && from.z == to.z && from.w == to.w)
                rotation = to;
            else
                Slerp(from, to, blend, rotation);
        }
        else if (mode == Rigidbody2D::kExtrapolate)
        {
            const Vector2f velocity = rigidbody.GetVelocity();
            position = Vector3f(motion.current.position.x + elapsed * velocity.x,
                                motion.current.position.y + elapsed * velocity.y, motion.current.position.z);
            const float omega = rigidbody.GetAngularVelocityRadians();
            rotation = std::fabs(omega) <= 0.00001f ? motion.current.rotation
                                                    : ZRotation(elapsed * omega) * motion.current.rotation;
        }
        else
            continue;
        if (Transform* transform = TransformOfBody(rigidbody))
            WritePose(rigidbody, *transform, position, rotation);
    }
    FlushPendingWrites();

    SetRigidbodyTransformMessages(true);
    SetTransformMessagesEnabled(true);
}
