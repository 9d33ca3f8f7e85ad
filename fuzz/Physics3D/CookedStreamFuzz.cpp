// Kit mesh creation over arbitrary cooked streams. The first byte picks the kind (triangle mesh or
// convex mesh); a mesh that is created is stood in a scene and cast against, so a stream that passes
// the reader's checks must also be safe to simulate and query.
#include <cstddef>
#include <cstdint>

#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitMeshes.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Physics3D/MemoryStream.h"

namespace
{
struct QuietOutput : public PhysicsKit::OutputStream
{
    void ReportError(int, const char*, const char*, int) override {}
    int ReportAssertViolation(const char*, const char*, int) override { return 0; }
    void Print(const char*) override {}
};

QuietOutput s_Output;
PhysicsKit::Sdk* s_Sdk = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager::StaticInitialize();
    s_Sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &s_Output);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20) || !s_Sdk)
        return 0;
    const bool convex = data[0] & 1;
    MemoryStream stream(data + 1, static_cast<uint32_t>(size - 1));
    PhysicsKit::ShapeDescription shape;
    if (convex)
    {
        shape.type = PhysicsKit::kShapeConvex;
        shape.convexMesh = s_Sdk->CreateConvexMesh(stream);
        if (!shape.convexMesh)
            return 0;
    }
    else
    {
        shape.type = PhysicsKit::kShapeTriangleMesh;
        shape.triangleMesh = s_Sdk->CreateTriangleMesh(stream);
        if (!shape.triangleMesh)
            return 0;
    }
    PhysicsKit::Scene* scene = s_Sdk->CreateScene(PhysicsKit::SceneDescription());
    PhysicsKit::ActorDescription actor;
    actor.shapes.push_back(shape);
    scene->CreateActor(actor);
    scene->Simulate(0.02f);
    scene->FetchResults(true);
    PhysicsKit::RaycastHit hit;
    scene->RaycastClosestShape(Vector3f(0, 100, 0), Vector3f(0, -1, 0), PhysicsKit::kQueryAllShapes, hit, ~0u, 1000);
    s_Sdk->ReleaseScene(*scene);
    if (shape.triangleMesh)
        s_Sdk->ReleaseTriangleMesh(*shape.triangleMesh);
    if (shape.convexMesh)
        s_Sdk->ReleaseConvexMesh(*shape.convexMesh);
    return 0;
}
