/*
 * Holds the one Sdk of the process and owns what is made through it: scenes, meshes, height fields
 * and CCD skeletons, in lists of unique pointers. Create puts the contact callback, and the user's
 * allocator if there is one, into Bullet's process-wide hooks, and Release takes them out once the
 * owned objects are gone. The creators of meshes, height fields and skeletons check their input
 * first and answer null when it is bad. Addresses handed out stay valid until the matching release
 * or Release itself.
 */
#include "Platform/PhysicsKit/KitSdk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/CookedMeshFormat.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCCDSkeleton.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Platform/PhysicsKit/KitMeshes.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
bool s_CreationEnabled = true;
// Set by Create and cleared by Release, so a new SDK can be made only after the last one is
// released.
Sdk* s_Sdk = nullptr;
UserAllocator* s_Allocator = nullptr;

// Bullet's hook passes only a size, so the target comes from s_Allocator, which must be set for as
// long as this function is installed.
void* AllocateThroughUser(size_t size)
{
    return s_Allocator->Allocate(size);
}

void FreeThroughUser(void* memory)
{
    // A null pointer stops here and never reaches the user's Free.
    if (memory)
        s_Allocator->Free(memory);
}

// Finds the object by address and destroys it by erasing its pointer, so after true the reference
// is dead. False leaves the list untouched.
template <class T> bool EraseOwned(std::vector<std::unique_ptr<T>>& owned, T& object)
{
    auto it = std::find_if(owned.begin(), owned.end(), [&](const std::unique_ptr<T>& p) { return p.get() == &object; });
    if (it == owned.end())
        return false;
    owned.erase(it);
    return true;
}

// Kit defaults of the parameters the simulation reads.
void SetDefaultParameters(float* parameters)
{
    // Each slot gets a value first, so a parameter without a default below reads as 0 and not as
    // uninitialised memory.
    std::fill(parameters, parameters + kParamCount, 0.0f);
    parameters[kParamMinPenetrationForPenalty] = 0.025f;
    // Both sleep limits are stored squared: 0.15 becomes 0.0225 and 0.14 becomes 0.0196. Values
    // given to SetParameter for them must be squared too.
    parameters[kParamSleepLinearVelocitySquared] = 0.15f * 0.15f;
    parameters[kParamSleepAngularVelocitySquared] = 0.14f * 0.14f;
    parameters[kParamBounceThreshold] = -2.0f;
    parameters[kParamMaxAngularVelocity] = 7.0f;
}
} // namespace

void Sdk::SetCreationEnabled(bool enabled)
{
    s_CreationEnabled = enabled;
}

Sdk* Sdk::Create(uint32_t version, UserAllocator* allocator, OutputStream* output, const SdkDescription&)
{
    // Creation that is switched off stays silent even with an output stream. If the version is
    // wrong and an SDK exists as well, the message names the existing SDK.
    if (!s_CreationEnabled || version != kKitVersion || s_Sdk)
    {
        if (output && s_CreationEnabled)
            output->ReportError(kErrorInvalidOperation,
                                s_Sdk ? "Sdk::Create: the SDK exists already" : "Sdk::Create: wrong kit version",
                                __FILE__, __LINE__);
        return nullptr;
    }
    // Bullet has one allocator per process; it is swapped only while no Bullet object exists.
    if (allocator)
    {
        // Set before the hooks are installed, because Bullet may call them from then on.
        s_Allocator = allocator;
        btAlignedAllocSetCustom(&AllocateThroughUser, &FreeThroughUser);
    }
    gContactAddedCallback = &CombineContactMaterials;
    s_Sdk = new Sdk(allocator, output);
    return s_Sdk;
}

Sdk::Sdk(UserAllocator* allocator, OutputStream* output) : m_Allocator(allocator), m_Output(output)
{
    SetDefaultParameters(m_Parameters);
}

Sdk::~Sdk() = default;

void Sdk::Release()
{
    // Scenes go first: their cloths use the cloth meshes and their shapes hold plain pointers to
    // skeletons, so the shared objects must outlive them.
    m_Scenes.clear();
    m_TriangleMeshes.clear();
    m_ConvexMeshes.clear();
    m_HeightFields.clear();
    m_ClothMeshes.clear();
    m_CCDSkeletons.clear();
    // Copied now, because m_Allocator cannot be read after the delete below.
    const bool customAllocator = m_Allocator != nullptr;
    s_Sdk = nullptr;
    gContactAddedCallback = nullptr;
    delete this;
    if (customAllocator)
    {
        // Null puts Bullet's default functions back. This waits until the owned objects are gone,
        // so that memory taken from the user's allocator also goes back to it.
        btAlignedAllocSetCustom(nullptr, nullptr);
        s_Allocator = nullptr;
    }
}

bool Sdk::SetParameter(int parameter, float value)
{
    // Number 0 is refused too, so slot 0 keeps its initial 0. The value itself is not checked.
    if (parameter <= 0 || parameter >= kParamCount)
    {
        ReportError(kErrorInvalidParameter, "Sdk::SetParameter: unknown parameter", __FILE__, __LINE__);
        return false;
    }
    m_Parameters[parameter] = value;
    // ApplySdkParameters takes no value, so the new one has to be stored before the scenes are
    // told.
    for (const std::unique_ptr<Scene>& scene : m_Scenes)
        scene->ApplySdkParameters();
    return true;
}

float Sdk::GetParameter(int parameter) const
{
    if (parameter <= 0 || parameter >= kParamCount)
        return 0.0f;
    return m_Parameters[parameter];
}

Scene* Sdk::CreateScene(const SceneDescription& description)
{
    m_Scenes.emplace_back(new Scene(*this, description));
    return m_Scenes.back().get();
}

void Sdk::ReleaseScene(Scene& scene)
{
    if (!EraseOwned(m_Scenes, scene))
        ReportError(kErrorInvalidOperation, "Sdk::ReleaseScene: not a scene of this SDK", __FILE__, __LINE__);
}

TriangleMesh* Sdk::CreateTriangleMesh(Stream& stream)
{
    CookedMesh mesh;
    // The reader is handed the output stream, so nothing is reported here. A failed read leaves
    // the list as it was.
    if (!ReadCookedMesh(stream, kCookedTriangleMesh, mesh, m_Output))
        return nullptr;
    m_TriangleMeshes.emplace_back(new TriangleMesh(std::move(mesh.vertices), std::move(mesh.indices)));
    return m_TriangleMeshes.back().get();
}

ClothMesh* Sdk::CreateClothMesh(Stream& stream)
{
    CookedMesh mesh;
    if (!ReadCookedMesh(stream, kCookedClothMesh, mesh, m_Output))
        return nullptr;
    m_ClothMeshes.emplace_back(new ClothMesh(std::move(mesh.vertices), std::move(mesh.indices), mesh.flags));
    return m_ClothMeshes.back().get();
}

void Sdk::ReleaseClothMesh(ClothMesh& mesh)
{
    // Cloths must be released before their mesh. Release needs no such check because it clears the
    // scenes first.
    if (mesh.GetReferenceCount() > 0)
    {
        ReportError(kErrorInvalidOperation, "Sdk::ReleaseClothMesh: a cloth still uses the mesh", __FILE__, __LINE__);
        return;
    }
    EraseOwned(m_ClothMeshes, mesh);
}

void Sdk::ReleaseTriangleMesh(TriangleMesh& mesh)
{
    EraseOwned(m_TriangleMeshes, mesh);
}

ConvexMesh* Sdk::CreateConvexMesh(Stream& stream)
{
    CookedMesh mesh;
    if (!ReadCookedMesh(stream, kCookedConvexMesh, mesh, m_Output))
        return nullptr;
    // Only the vertices are passed on; any indices that were read are dropped with the local mesh.
    m_ConvexMeshes.emplace_back(new ConvexMesh(std::move(mesh.vertices)));
    return m_ConvexMeshes.back().get();
}

void Sdk::ReleaseConvexMesh(ConvexMesh& mesh)
{
    EraseOwned(m_ConvexMeshes, mesh);
}

HeightField* Sdk::CreateHeightField(const HeightFieldDescription& description)
{
    if (!HeightField::IsValidDescription(description))
    {
        ReportError(kErrorInvalidParameter, "Sdk::CreateHeightField: the samples do not fill a grid of at least 2 x 2",
                    __FILE__, __LINE__);
        return nullptr;
    }
    m_HeightFields.emplace_back(new HeightField(description));
    return m_HeightFields.back().get();
}

void Sdk::ReleaseHeightField(HeightField& field)
{
    EraseOwned(m_HeightFields, field);
}

CCDSkeleton* Sdk::CreateCCDSkeleton(const SimpleTriangleMesh& mesh)
{
    // Names a failed check and also ends the loops below; the partly filled vectors are then
    // dropped on return.
    const char* problem = nullptr;
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    // Twelve bytes are three floats or three 32-bit indices, which is what each copy below reads.
    // A larger stride steps over extra data between elements.
    if (mesh.numVertices == 0 || mesh.numTriangles == 0 || !mesh.points || !mesh.triangles ||
        mesh.pointStrideBytes < 12 || mesh.triangleStrideBytes < 12)
        problem = "Sdk::CreateCCDSkeleton: the mesh needs vertices and triangles";
    for (uint32_t i = 0; !problem && i < mesh.numVertices; ++i)
    {
        float v[3];
        // The copy works for unaligned data too. The offset is computed as size_t because 32 bits
        // could wrap: element 200,000,000 at a stride of 32 starts at byte 6,400,000,000.
        std::memcpy(v, static_cast<const char*>(mesh.points) + static_cast<size_t>(i) * mesh.pointStrideBytes,
                    sizeof(v));
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
            problem = "Sdk::CreateCCDSkeleton: a vertex is not finite";
        vertices.emplace_back(v[0], v[1], v[2]);
    }
    for (uint32_t i = 0; !problem && i < mesh.numTriangles; ++i)
    {
        uint32_t t[3];
        std::memcpy(t, static_cast<const char*>(mesh.triangles) + static_cast<size_t>(i) * mesh.triangleStrideBytes,
                    sizeof(t));
        for (uint32_t index : t)
        {
            // With 4 vertices, indices 0 to 3 pass and 4 fails.
            if (index >= mesh.numVertices)
                problem = "Sdk::CreateCCDSkeleton: a triangle names a vertex past the last";
            indices.push_back(index);
        }
    }
    if (problem)
    {
        ReportError(kErrorInvalidParameter, problem, __FILE__, __LINE__);
        return nullptr;
    }
    m_CCDSkeletons.emplace_back(new CCDSkeleton(std::move(vertices), std::move(indices)));
    return m_CCDSkeletons.back().get();
}

void Sdk::ReleaseCCDSkeleton(CCDSkeleton& skeleton)
{
    // Shapes hold plain pointers, so they are cleared before the erase; otherwise they would point
    // at freed memory.
    for (const std::unique_ptr<Scene>& scene : m_Scenes)
        for (int a = 0; a < scene->GetActorCount(); ++a)
        {
            Actor& actor = scene->GetActor(a);
            for (int s = 0; s < actor.GetShapeCount(); ++s)
                if (actor.GetShape(s).GetCCDSkeleton() == &skeleton)
                    actor.GetShape(s).SetCCDSkeleton(nullptr);
        }
    EraseOwned(m_CCDSkeletons, skeleton);
}

void Sdk::ReportError(int code, const char* message, const char* file, int line) const
{
    // Without an output stream the message is dropped, and the caller has only the return value to
    // go by.
    if (m_Output)
        m_Output->ReportError(code, message, file, line);
}
} // namespace PhysicsKit
