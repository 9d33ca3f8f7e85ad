// Feeds arbitrary bytes to the 2D colliders: the first byte picks a collider class whose streamed read
// and consistency check take the rest; the same bytes, read as floats, then become the points, sizes and
// transform of live colliders that build their shapes, step once and answer queries. NaN, far points and
// long paths included, nothing may crash.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
const int kColliderClasses[] = {ClassID::kBoxCollider2D, ClassID::kCircleCollider2D, ClassID::kEdgeCollider2D,
                                ClassID::kPolygonCollider2D};
// The edge takes up to 1,024 points and the polygon's paths 256. Every shape of the body that overlaps
// an edge segment is a contact of the step, so points piled into a small square make edges × polygon
// pieces pairs: 10^5 edges over the pieces of 4,096 points were 10^8 contacts and a step of minutes,
// a fact of the scene, not a fault. GLU's sweep over a hostile outline is slow past a few thousand too.
const size_t kMaxPoints = 1024;
const size_t kMaxPolygonPoints = 256;

struct LiveColliders
{
    Norvo::GameObject* body = nullptr;
    BoxCollider2D* box = nullptr;
    CircleCollider2D* circle = nullptr;
    EdgeCollider2D* edge = nullptr;
    PolygonCollider2D* polygon = nullptr;
};

LiveColliders s_Live;

// A seed: the class byte, then the collider's own stream, made with the engine's writer.
template <class T, class Fill> std::vector<uint8_t> SeedOf(int classIndex, Fill fill)
{
    T* collider = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    collider->ResetToDefaults();
    fill(*collider);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*collider, bytes, kIgnoreGameObjectLink);
    DestroySingleObject(collider);
    bytes.insert(bytes.begin(), uint8_t(classIndex));
    return bytes;
}

// Replaces the first float equal to from in the stream by to: the setters never store NaN.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, float from, float to)
{
    for (size_t i = 1; i + sizeof(float) <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, &from, sizeof(float)) == 0)
        {
            std::memcpy(bytes.data() + i, &to, sizeof(float));
            break;
        }
    return bytes;
}

std::vector<Vector2f> Star(size_t count, float radius)
{
    std::vector<Vector2f> points;
    for (size_t i = 0; i < count; ++i)
    {
        const float angle = 6.2831855f * float(i) / float(count);
        const float r = (i % 2) ? radius : 0.9f * radius;
        points.push_back(Vector2f(r * std::cos(angle), r * std::sin(angle)));
    }
    return points;
}

// A long wave along x, 0.1 apart: each segment's box meets only its neighbours'. (A dense zigzag of as many
// points makes Box2D's broad phase list every overlapping pair of static segments at once, over a
// gigabyte, which says nothing about the colliders.)
std::vector<Vector2f> Wave(size_t count)
{
    std::vector<Vector2f> points;
    for (size_t i = 0; i < count; ++i)
        points.push_back(Vector2f(0.1f * float(i) - 5000.0f, std::sin(0.05f * float(i))));
    return points;
}

void WriteSeeds(const std::string& directory)
{
    const auto none = [](Collider2D&) {};
    FuzzSupport::WriteSeed(directory, "box", SeedOf<BoxCollider2D>(0, none));
    FuzzSupport::WriteSeed(directory, "box-nan-size", Patched(SeedOf<BoxCollider2D>(0, none), 1.0f, NAN));
    FuzzSupport::WriteSeed(directory, "circle", SeedOf<CircleCollider2D>(1, none));
    FuzzSupport::WriteSeed(directory, "circle-nan-radius", Patched(SeedOf<CircleCollider2D>(1, none), 0.5f, NAN));
    FuzzSupport::WriteSeed(directory, "edge", SeedOf<EdgeCollider2D>(2, none));
    FuzzSupport::WriteSeed(
        directory, "edge-far",
        SeedOf<EdgeCollider2D>(2,
                               [](EdgeCollider2D& edge)
                               {
                                   const Vector2f far[3] = {Vector2f(0, 0), Vector2f(1e6f, 0), Vector2f(-2e6f, 1e6f)};
                                   edge.SetPoints(far, 3);
                               }));
    FuzzSupport::WriteSeed(directory, "edge-long",
                           SeedOf<EdgeCollider2D>(2,
                                                  [](EdgeCollider2D& edge)
                                                  {
                                                      const std::vector<Vector2f> wave = Wave(kMaxPoints);
                                                      edge.SetPoints(wave.data(), int(wave.size()));
                                                  }));
    FuzzSupport::WriteSeed(directory, "polygon", SeedOf<PolygonCollider2D>(3, none));
    FuzzSupport::WriteSeed(directory, "polygon-frame",
                           SeedOf<PolygonCollider2D>(3,
                                                     [](PolygonCollider2D& polygon)
                                                     {
                                                         polygon.GetPolygon().SetPathCount(2);
                                                         polygon.GetPolygon().SetPath(0, Star(8, 2.0f));
                                                         polygon.GetPolygon().SetPath(1, Star(8, 1.0f));
                                                     }));
    FuzzSupport::WriteSeed(directory, "polygon-far",
                           SeedOf<PolygonCollider2D>(
                               3,
                               [](PolygonCollider2D& polygon) {
                                   polygon.GetPolygon().SetPath(0, {Vector2f(0, 0), Vector2f(2e6f, 0), Vector2f(0, 1)});
                               }));
}

std::vector<float> FloatsOf(const uint8_t* data, size_t size)
{
    std::vector<float> floats(size / sizeof(float));
    if (!floats.empty())
        std::memcpy(floats.data(), data, floats.size() * sizeof(float));
    return floats;
}

float At(const std::vector<float>& floats, size_t index)
{
    return floats.empty() ? 0.0f : floats[index % floats.size()];
}

void MakeLiveColliders()
{
    s_Live.body = Norvo::CreateGameObjectUnchecked("Body", "Transform", nullptr);
    Norvo::AddComponentUnchecked(*s_Live.body, ClassID::kRigidbody2D);
    s_Live.box = static_cast<BoxCollider2D*>(Norvo::AddComponentUnchecked(*s_Live.body, ClassID::kBoxCollider2D));
    s_Live.circle =
        static_cast<CircleCollider2D*>(Norvo::AddComponentUnchecked(*s_Live.body, ClassID::kCircleCollider2D));
    s_Live.polygon =
        static_cast<PolygonCollider2D*>(Norvo::AddComponentUnchecked(*s_Live.body, ClassID::kPolygonCollider2D));
    Norvo::GameObject* ground = Norvo::CreateGameObjectUnchecked("Ground", "Transform", nullptr);
    s_Live.edge = static_cast<EdgeCollider2D*>(Norvo::AddComponentUnchecked(*ground, ClassID::kEdgeCollider2D));
}

void DriveLiveColliders(const std::vector<float>& floats)
{
    Transform* transform = static_cast<Transform*>(s_Live.body->GetTransform());
    transform->SetPositionAndRotation(Vector3f(At(floats, 0), At(floats, 1), At(floats, 2)), Quaternionf());
    transform->SetLocalScale(Vector3f(At(floats, 3), At(floats, 4), 1.0f));
    s_Live.box->SetSize(Vector2f(At(floats, 5), At(floats, 6)));
    s_Live.box->SetCenter(Vector2f(At(floats, 7), At(floats, 8)));
    s_Live.circle->SetRadius(At(floats, 9));
    s_Live.circle->SetCenter(Vector2f(At(floats, 10), At(floats, 11)));

    std::vector<Vector2f> points;
    for (size_t i = 0; i + 1 < floats.size() && points.size() < kMaxPoints; i += 2)
        points.push_back(Vector2f(floats[i], floats[i + 1]));
    s_Live.edge->SetPoints(points.data(), int(points.size()));
    if (points.size() > kMaxPolygonPoints)
        points.resize(kMaxPolygonPoints);
    const size_t split = points.size() / 2;
    s_Live.polygon->GetPolygon().SetPathCount(2);
    s_Live.polygon->GetPolygon().SetPath(0, Polygon2D::Path(points.begin(), points.begin() + long(split)));
    s_Live.polygon->GetPolygon().SetPath(1, Polygon2D::Path(points.begin() + long(split), points.end()));
    s_Live.polygon->RefreshShapes();

    GetPhysics2DManager()->StepWith(0.02f);
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> colliders;
    const Vector2f point(At(floats, 12), At(floats, 13));
    const Vector2f direction(At(floats, 14), At(floats, 15));
    GetPhysics2DManager()->RaycastAll(point, direction, At(floats, 16), -1, -INFINITY, INFINITY, hits);
    GetPhysics2DManager()->CircleCastAll(point, At(floats, 17), direction, 10.0f, -1, -INFINITY, INFINITY, hits);
    GetPhysics2DManager()->BoxCastAll(point, direction, At(floats, 18), direction, 10.0f, -1, -INFINITY, INFINITY,
                                      hits);
    GetPhysics2DManager()->OverlapCircleAll(point, At(floats, 19), -1, -INFINITY, INFINITY, colliders);
    GetPhysics2DManager()->OverlapAreaAll(point, direction, -1, -INFINITY, INFINITY, colliders);
    for (Collider2D* collider : std::vector<Collider2D*>{s_Live.box, s_Live.circle, s_Live.edge, s_Live.polygon})
    {
        collider->GetBounds();
        collider->OverlapPoint(point);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics2DModuleDescriptor());
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
    SetManagerPtrInContext(ManagerContext::kPhysics2DSettings,
                           Object::Produce(ClassID::kPhysics2DSettings, 0, kMemBaseObject, kCreateObjectDefault));
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    MakeLiveColliders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int classID = kColliderClasses[data[0] % (sizeof(kColliderClasses) / sizeof(kColliderClasses[0]))];
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    // Read without a game object: a detached collider builds nothing, whatever its fields say.
    ReadObjectFromVector(*object, std::vector<uint8_t>(data + 1, data + size), kIgnoreGameObjectLink);
    object->CheckConsistency();
    std::vector<uint8_t> written;
    WriteObjectToVector(*object, written, kIgnoreGameObjectLink);
    DestroySingleObject(object);

    DriveLiveColliders(FloatsOf(data + 1, size - 1));
    return 0;
}
