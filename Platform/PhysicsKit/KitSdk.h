#pragma once
// The kit's root object: its parameters, scenes and shared meshes. Create it once with the caller's
// allocator and output stream (both must outlive it); Release frees every scene and mesh left.
// Main thread, while no scene simulates.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/KitDescriptions.h"

namespace PhysicsKit
{
class UserAllocator;
class OutputStream;
class Scene;
class Stream;
class TriangleMesh;
class ConvexMesh;
class HeightField;
class ClothMesh;
class CCDSkeleton;
struct SimpleTriangleMesh;

struct SdkDescription
{
    uint32_t words[7] = {65536, 256, 2048, 0, 0x80000000u, 128, 0xFFFFFFFFu}; // kept for callers
};

const uint32_t kKitVersion = 0x02080300;

class Sdk
{
  public:
    // Null when the version is not the kit's, or while creation is switched off for a test.
    static Sdk* Create(uint32_t version, UserAllocator* allocator, OutputStream* output,
                       const SdkDescription& description = SdkDescription());
    void Release();
    // A test that checks behaviour without a kit switches creation off, and on again after.
    static void SetCreationEnabled(bool enabled);

    // Numbers outside 1..kParamCount - 1 report an invalid-parameter error and answer false (get: 0).
    bool SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    Scene* CreateScene(const SceneDescription& description);
    void ReleaseScene(Scene& scene);
    int GetSceneCount() const { return static_cast<int>(m_Scenes.size()); }

    // Null, with an error report, for a stream that is not a valid cooked mesh of that kind.
    TriangleMesh* CreateTriangleMesh(Stream& stream);
    void ReleaseTriangleMesh(TriangleMesh& mesh);
    int GetTriangleMeshCount() const { return static_cast<int>(m_TriangleMeshes.size()); }
    ConvexMesh* CreateConvexMesh(Stream& stream);
    void ReleaseConvexMesh(ConvexMesh& mesh);
    int GetConvexMeshCount() const { return static_cast<int>(m_ConvexMeshes.size()); }
    // Null, with an error report, for a stream that is not a cooked cloth mesh. A cloth mesh still in
    // use by a cloth is not released (an error report).
    ClothMesh* CreateClothMesh(Stream& stream);
    void ReleaseClothMesh(ClothMesh& mesh);
    int GetClothMeshCount() const { return static_cast<int>(m_ClothMeshes.size()); }
    HeightField* CreateHeightField(const HeightFieldDescription& description);
    void ReleaseHeightField(HeightField& field);
    // Null, with an error report, for a mesh without triangles, with an index past its vertices or a
    // vertex that is not finite. Releasing one takes it off every shape that still refers to it.
    CCDSkeleton* CreateCCDSkeleton(const SimpleTriangleMesh& mesh);
    void ReleaseCCDSkeleton(CCDSkeleton& skeleton);
    int GetCCDSkeletonCount() const { return static_cast<int>(m_CCDSkeletons.size()); }

    void ReportError(int code, const char* message, const char* file, int line) const;
    OutputStream* GetOutputStream() const { return m_Output; }

  private:
    Sdk(UserAllocator* allocator, OutputStream* output);
    ~Sdk();

    UserAllocator* m_Allocator;
    OutputStream* m_Output;
    float m_Parameters[kParamCount];
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::vector<std::unique_ptr<TriangleMesh>> m_TriangleMeshes;
    std::vector<std::unique_ptr<ConvexMesh>> m_ConvexMeshes;
    std::vector<std::unique_ptr<HeightField>> m_HeightFields;
    std::vector<std::unique_ptr<ClothMesh>> m_ClothMeshes;
    std::vector<std::unique_ptr<CCDSkeleton>> m_CCDSkeletons;
};
} // namespace PhysicsKit
