// Renderer components read from a serialized scene file the way the player reads levels.
#include <string>
#include <unistd.h>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// Each test builds live objects, passes them through WriteScene and LoadScene in that order, then
// reads the copies with Loaded. An object's place in the list given to WriteScene is its only name
// afterwards, so the numbers passed to Loaded must follow any change to that list.
class RendererSceneFile : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array. The
        // std::string copy keeps the name after the array is gone.
        char pattern[] = "/tmp/norvo-renderer-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        // LoadScene names the file just "level0"; the base path makes that name lead to this
        // test's folder.
        SetBasePath(m_Folder);
    }
    void TearDown() override
    {
        RendererTest::TearDown();
        // rmdir removes only an empty directory, so the file has to go first.
        unlink((m_Folder + "/level0").c_str());
        rmdir(m_Folder.c_str());
    }
    // Writes the objects under path ids 1, 2, ... in order, then destroys the live game objects so
    // only the file's copies remain.
    void WriteScene(const std::vector<Object*>& objects, const std::vector<Norvo::GameObject*>& gameObjects)
    {
        {
            // The inner block ends the writer's life before the objects it was given are
            // destroyed.
            SerializedFileWriter writer;
            for (size_t i = 0; i < objects.size(); ++i)
                writer.AddObject(int(i) + 1, *objects[i]);
            ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
        }
        // Roots are enough here: children go with their parent, as the bone under the body does in
        // the skinned test.
        for (Norvo::GameObject* gameObject : gameObjects)
            Norvo::DestroyGameObjectHierarchy(*gameObject);
        // The pass settles what the destroyed renderers left pending. A count of 0 then shows that
        // a renderer found in the scene later can only be a loaded one.
        Renderer::ProcessPendingList();
        ASSERT_EQ(GetRendererScene().GetNodeCount(), 0);
    }
    // Loads the whole file as a scene: read, made scene objects and woken in the loader's order.
    void LoadScene(PathNamePersistentManager& manager)
    {
        std::vector<int> pathIDs;
        // The threaded read fills m_Loaded, and the integration call after it finishes the
        // objects, so Loaded is of use only once both have run.
        manager.LoadFileCompletelyThreaded("level0", pathIDs, m_Loaded, -1, true, nullptr);
        manager.IntegrateAllThreadedObjects();
    }
    // The loaded object of a path id (1 for the first written).
    template <class T> T* Loaded(int pathID) const
    {
        // Path id n sits at index n - 1, so ids start at 1. With seven objects loaded, id 4 reads
        // index 3 and id 8 gives null, since 7 < 7 is false. An object of another type gives null
        // too, through the dynamic_cast.
        return pathID - 1 < int(m_Loaded.size()) ? dynamic_cast<T*>(Object::IDToPointer(m_Loaded[size_t(pathID - 1)]))
                                                 : nullptr;
    }
    // Instance ids, not pointers, in path id order; empty until LoadScene has run.
    std::vector<int> m_Loaded;
    std::string m_Folder;
};
} // namespace

TEST_F(RendererSceneFile, MeshRendererFromASceneFileRegistersAndDrawsEachMaterial)
{
    // One and two triangles give the submeshes different index counts, 3 and 6, so the draws at
    // the end can be told apart.
    Mesh* mesh = MakeMesh({1, 2});
    Norvo::Material* a = MakeMaterial("A");
    Norvo::Material* b = MakeMaterial("B");
    MeshRenderer* renderer = MakeMeshRenderer(mesh, {a, b});
    renderer->SetSortingOrder(3);
    renderer->SetLightmapIndex(2);
    Norvo::GameObject* gameObject = renderer->GetGameObject();
    // The order sets the path ids: game object 1, transform 2, mesh filter 3, renderer 4, mesh 5,
    // materials 6 and 7. The lookups of 1 and 4 below depend on it.
    WriteScene({gameObject, gameObject->GetTransform(), gameObject->QueryComponent<MeshFilter>(), renderer, mesh, a, b},
               {gameObject});

    PathNamePersistentManager manager(0, 0);
    LoadScene(manager);
    Norvo::GameObject* loaded = Loaded<Norvo::GameObject>(1);
    ASSERT_NE(loaded, nullptr);
    MeshRenderer* loadedRenderer = Loaded<MeshRenderer>(4);
    ASSERT_NE(loadedRenderer, nullptr);
    EXPECT_EQ(loadedRenderer->GetGameObject(), loaded);
    EXPECT_EQ(loadedRenderer->GetMaterialCount(), 2);
    EXPECT_EQ(loadedRenderer->GetSortingOrder(), 3);
    EXPECT_EQ(loadedRenderer->GetLightmapIndex(), 2);
    Mesh* loadedMesh = loadedRenderer->GetMeshForRendering();
    ASSERT_NE(loadedMesh, nullptr) << "the mesh filter gave the renderer its mesh";
    EXPECT_EQ(loadedMesh->GetSubMeshCount(), 2);

    // Loading alone doesn't put the renderer in the scene; it waits for the pending pass, as a
    // renderer made in code does.
    EXPECT_FALSE(loadedRenderer->IsInScene());
    Renderer::ProcessPendingList();
    ASSERT_TRUE(loadedRenderer->IsInScene()) << "registered at the pending pass";

    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 0);
    // Goes through the material slots and lets GetSubsetIndex choose the submesh of each, so two
    // materials over two submeshes make two draws.
    for (int i = 0; i < loadedRenderer->GetMaterialCount(); ++i)
        loadedRenderer->Render(loadedRenderer->GetSubsetIndex(i), channels);
    // back() is the buffer created last, the one the loaded mesh was just drawn from.
    const std::vector<RecordingVBO::Draw>& draws = m_VBOs.Created().back()->draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 3u);
    EXPECT_EQ(draws[1].indexCount, 6u);
}

TEST_F(RendererSceneFile, SpriteRendererKeepsItsSpriteAndColour)
{
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SpriteRect rect;
    rect.width = 100;
    rect.height = 50;
    // At 100 pixels a unit the 100 x 50 rectangle becomes 1 x 0.5 units. With the pivot at (0, 0)
    // the box runs from 0 to 1 in x and from 0 to 0.5 in y, the limits checked after loading.
    sprite->Initialize(nullptr, rect, Vector2f(0, 0), 100, 0, kSpriteMeshTypeFullRect, Vector4f(0, 0, 0, 0));
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("S", "Transform", "SpriteRenderer", nullptr);
    SpriteRenderer* renderer = gameObject->QueryComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
    // Path ids: game object 1, transform 2, renderer 3, sprite 4.
    WriteScene({gameObject, gameObject->GetTransform(), renderer, sprite}, {gameObject});

    PathNamePersistentManager manager(0, 0);
    LoadScene(manager);
    SpriteRenderer* loaded = Loaded<SpriteRenderer>(3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->GetColor().g, 0.5f);
    Sprite* loadedSprite = loaded->GetSprite().Get();
    ASSERT_NE(loadedSprite, nullptr);
    // A full-rectangle sprite is one quad: two triangles, six indices.
    EXPECT_EQ(loadedSprite->GetRenderData().indices.size(), 6u);
    // Asked before the pending pass, so the box must be right without the renderer being in the
    // scene.
    const AABB& bounds = loaded->GetWorldAABB();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, 0.0f) << "pivot (0, 0): the box starts at the origin";
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().y, 0.5f);
    Renderer::ProcessPendingList();
    EXPECT_TRUE(loaded->IsInScene());
}

TEST_F(RendererSceneFile, SkinnedMeshRendererKeepsItsBonesWeightsAndBounds)
{
    Mesh* mesh = MakeMesh({1});
    // One influence for each of the triangle's three vertices; the last is left all zero.
    const BoneInfluence influences[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {}};
    mesh->SetBoneWeights(influences, 3);
    const Matrix4x4f poses[2];
    mesh->SetBindposes(poses, 2);
    MeshBlendShapeChannel channel;
    channel.name.Assign("Smile", kMemBaseObject);
    // The single channel is what index 0 of SetBlendShapeWeight refers to below, and it is the
    // count of 1 expected after loading.
    mesh->GetBlendShapeData().channels.push_back(channel);
    Norvo::GameObject* body = Norvo::CreateGameObjectUnchecked("Body", "Transform", "SkinnedMeshRenderer", nullptr);
    Norvo::GameObject* bone = Norvo::CreateGameObjectUnchecked("Bone", "Transform", nullptr);
    Transform* boneTransform = static_cast<Transform*>(bone->GetTransform());
    // Parenting the bone also puts it in the body's hierarchy, so WriteScene needs only the body
    // to destroy both.
    boneTransform->SetParent(static_cast<Transform*>(body->GetTransform()));
    SkinnedMeshRenderer* renderer = body->QueryComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(mesh);
    // Two entries to match the two bind poses. The second is null on purpose: an empty slot has to
    // survive the file, or the bones after it would move to other indices.
    renderer->SetBones({PPtr<Transform>(boneTransform), PPtr<Transform>()});
    renderer->SetRootBone(boneTransform);
    renderer->SetQuality(2);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetBlendShapeWeight(0, 30);
    renderer->SetLocalAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    // Path ids: body 1, its transform 2, renderer 3, bone 4, bone transform 5, mesh 6.
    WriteScene({body, body->GetTransform(), renderer, bone, boneTransform, mesh}, {body});

    PathNamePersistentManager manager(0, 0);
    LoadScene(manager);
    SkinnedMeshRenderer* loaded = Loaded<SkinnedMeshRenderer>(3);
    ASSERT_NE(loaded, nullptr);
    // Comparing with the object loaded under id 6 shows that the stored reference leads to the
    // file's own copy, not to the mesh built above.
    EXPECT_EQ(Loaded<Mesh>(6), loaded->GetMesh());
    ASSERT_EQ(2u, loaded->GetBones().size());
    EXPECT_EQ(Loaded<Transform>(5), loaded->GetBones()[0].Get());
    EXPECT_EQ(nullptr, loaded->GetBones()[1].Get());
    EXPECT_EQ(Loaded<Transform>(5), loaded->GetRootBone().Get());
    EXPECT_EQ(2, loaded->GetQuality());
    EXPECT_TRUE(loaded->GetUpdateWhenOffscreen());
    EXPECT_EQ(1, loaded->GetBlendShapeCount());
    EXPECT_FLOAT_EQ(30.0f, loaded->GetBlendShapeWeight(0));
    // With the switch on, the box follows the bones. It is turned off so that the saved one is
    // read: centre (1, 2, 3), extent (4, 5, 6), hence 5 in y.
    loaded->SetUpdateWhenOffscreen(false);
    EXPECT_FLOAT_EQ(5.0f, loaded->GetLocalAABB().m_Extent.y) << "the stored box, not recomputed";
}
