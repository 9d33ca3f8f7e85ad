// A two-room level baked with occlusion data, written and read as the player reads levels, then
// culled by a camera standing in the first room looking through the door at the second.
#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"
#include "tools/OcclusionBake/SceneOcclusionBake.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// Bakes a small level, saves it as a file in a temporary folder, destroys the source scene objects
// and loads the file back, so that what a camera then sees depends on the loaded data. A test
// calls WriteAndLoadLevel first, because it fills the door, crate and camera pointers that
// SeenCrates and the test bodies use. SeenCrates culls afresh on each call and reduces the result
// to sorted z values, which Near compares with the crates expected.
class OcclusionSceneFile : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/norvo-occlusion-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        SetBasePath(m_Folder);
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    }
    void TearDown() override
    {
        // The slot points at the settings loaded from this test's level, so it is emptied before
        // the base teardown and later tests cannot find them through it.
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        RendererTest::TearDown();
        DestroyRenderManager();
        // rmdir removes only an empty folder, so the level file has to go first.
        unlink((m_Folder + "/level0").c_str());
        rmdir(m_Folder.c_str());
    }
    static Norvo::GameObject* At(Norvo::Component& component, const Vector3f& position)
    {
        static_cast<Transform*>(component.GetGameObject()->GetTransform())->SetPosition(position);
        return component.GetGameObject();
    }
    // The class name serves both as the object's name and as the component to add, so T must be a
    // component type that can be created by its class string.
    template <class T> static T* Make(const Vector3f& position)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(T::GetClassStringStatic(), "Transform",
                                                                         T::GetClassStringStatic(), nullptr);
        T* component = gameObject->QueryComponent<T>();
        At(*component, position);
        return component;
    }
    // Room A (z -5..10) and room B (z 10..30), a crate in each, and a closed door at z = 10; baked,
    // written as level0 with the given layout version, and loaded back.
    void WriteAndLoadLevel(uint32_t version = 0)
    {
        Mesh* mesh = MakeMesh({1});
        MeshRenderer* crates[2] = {MakeMeshRenderer(mesh, {}), MakeMeshRenderer(mesh, {})};
        At(*crates[0], Vector3f(0, 0, 5));
        At(*crates[1], Vector3f(0, 0, 20));
        // The rooms share the plane z = 10: centre 2.5 with depth 15 spans -5 to 10, and centre 20
        // with depth 20 spans 10 to 30. The door, 0.2 thick, straddles that plane from 9.9 to
        // 10.1.
        OcclusionArea* rooms[2] = {Make<OcclusionArea>(Vector3f(0, 0, 2.5f)), Make<OcclusionArea>(Vector3f(0, 0, 20))};
        rooms[0]->SetSize(Vector3f(20, 10, 15));
        rooms[1]->SetSize(Vector3f(20, 10, 20));
        OcclusionPortal* door = Make<OcclusionPortal>(Vector3f(0, 0.5f, 10));
        door->SetSize(Vector3f(2, 3, 0.2f));
        // The closed state travels through the file: the first test expects the loaded door to be
        // closed without setting it.
        door->SetOpen(false);
        SceneSettings* settings = static_cast<SceneSettings*>(
            Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SceneOcclusionBakeInput bake;
        bake.areas = {rooms[0], rooms[1]};
        bake.portals = {door};
        bake.renderers = {crates[0], crates[1]};
        bake.version = version;
        ASSERT_TRUE(BakeSceneOcclusion(bake, *settings));

        std::vector<Norvo::GameObject*> gameObjects;
        // The settings and the mesh are not components of the objects gathered below, so they are
        // listed by hand.
        std::vector<Object*> objects{static_cast<Object*>(settings), static_cast<Object*>(mesh)};
        for (Norvo::Component* component :
             std::vector<Norvo::Component*>{crates[0], crates[1], rooms[0], rooms[1], door})
        {
            Norvo::GameObject* gameObject = component->GetGameObject();
            gameObjects.push_back(gameObject);
            // Takes the Transform along with the component under test.
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
                objects.push_back(gameObject->GetComponentPtrAtIndex(i));
            objects.push_back(gameObject);
        }
        {
            // The inner scope ends the writer before the objects it was given are destroyed.
            SerializedFileWriter writer;
            // Ids start at 1 and follow the list: the settings get 1, the mesh 2, then come the
            // first crate's components.
            for (size_t i = 0; i < objects.size(); ++i)
                writer.AddObject(int(i) + 1, *objects[i]);
            ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
        }
        for (Norvo::GameObject* gameObject : gameObjects)
            Norvo::DestroyGameObjectHierarchy(*gameObject);
        DestroySingleObject(settings);
        Renderer::ProcessPendingList();
        // With no nodes left from the source scene, a crate culled later can only be a loaded one.
        ASSERT_EQ(GetRendererScene().GetNodeCount(), 0);

        std::vector<int> pathIDs;
        m_Manager.LoadFileCompletelyThreaded("level0", pathIDs, m_Loaded, -1, true, nullptr);
        // Integration comes before the loop below, which turns the loaded ids into object
        // pointers.
        m_Manager.IntegrateAllThreadedObjects();
        // Objects are recognised by type, so the order in which they were loaded does not matter.
        for (int id : m_Loaded)
        {
            Object* object = Object::IDToPointer(id);
            if (auto* loadedSettings = dynamic_cast<SceneSettings*>(object))
                SetManagerPtrInContext(ManagerContext::kSceneSettings, loadedSettings);
            if (auto* loadedDoor = dynamic_cast<OcclusionPortal*>(object))
                m_Door = loadedDoor;
            if (auto* renderer = dynamic_cast<MeshRenderer*>(object))
                m_Crates.push_back(renderer);
        }
        ASSERT_NE(m_Door, nullptr);
        ASSERT_EQ(m_Crates.size(), 2u);
        Renderer::ProcessPendingList();
        // Made after the level is written, so the camera is not part of the file.
        m_Camera = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr)->QueryComponent<Camera>();
    }
    // The crates the camera sees, by their z, after the scene binds the level's data as it does
    // before each camera.
    std::vector<float> SeenCrates()
    {
        GetRendererScene().RebuildIfNeeded();
        CullResults results;
        m_Camera->Cull(results);
        std::vector<float> seen;
        for (const VisibleRenderer& record : results.renderers)
            seen.push_back(record.transformInfo.worldAABB.m_Center.z);
        // Near compares by index, so the order in which culling lists the renderers must not
        // matter.
        std::sort(seen.begin(), seen.end());
        return seen;
    }

    std::string m_Folder;
    PathNamePersistentManager m_Manager{0, 0};
    std::vector<int> m_Loaded;
    OcclusionPortal* m_Door = nullptr;
    std::vector<MeshRenderer*> m_Crates;
    Camera* m_Camera = nullptr;
};

// Both lists must be in ascending order and of equal length. The tolerance of 1.5 is far below the
// 15 units between the crates, so one cannot pass for the other.
bool Near(const std::vector<float>& seen, const std::vector<float>& expected)
{
    if (seen.size() != expected.size())
        return false;
    for (size_t i = 0; i < seen.size(); ++i)
        if (std::fabs(seen[i] - expected[i]) > 1.5f)
            return false;
    return true;
}
} // namespace

TEST_F(OcclusionSceneFile, TheClosedDoorHidesTheFarRoomUntilItOpensOrIsDeactivated)
{
    WriteAndLoadLevel();
    EXPECT_TRUE(Near(SeenCrates(), {5})) << "the door is closed";
    EXPECT_EQ(GetRendererScene().GetStaticNodeCount(), 2) << "both crates are the data's objects";
    m_Door->SetOpen(true);
    EXPECT_TRUE(Near(SeenCrates(), {5, 20})) << "the door is open";
    m_Door->SetOpen(false);
    EXPECT_TRUE(Near(SeenCrates(), {5}));
    // The door was closed again just above, so only the deactivation can bring the far crate back.
    m_Door->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Near(SeenCrates(), {5, 20})) << "a deactivated door never blocks";
}

TEST_F(OcclusionSceneFile, OutdatedDataWarnsAndTheLevelIsCulledWithoutIt)
{
    // Capturing starts before the load because the warning is expected by the time
    // WriteAndLoadLevel returns.
    LogCapture log;
    WriteAndLoadLevel(1);
    EXPECT_TRUE(log.Contains(
        "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data."));
    EXPECT_TRUE(Near(SeenCrates(), {5, 20})) << "the closed door hides nothing without data";
    // The same level with current data gives 2 here, so zero shows that no crate was bound to the
    // outdated data.
    EXPECT_EQ(GetRendererScene().GetStaticNodeCount(), 0);
}
