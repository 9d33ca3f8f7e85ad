/*
 * Checks which cameras RenderManager renders and in what order, and how its lists behave when they
 * change in the middle of a pass. The fixture swaps the cull, render and stereo steps for
 * recorders that append to s_Events, so a test compares strings instead of pixels. s_OnCull lets a
 * test disable, enable or destroy cameras from inside the cull step. The last tests cover the
 * render callbacks and the behaviour list, which keep their own call records.
 */
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
// The pass's record of what it culled and rendered, and a script stand-in run inside culling.
std::vector<std::string> s_Events;
// A plain function pointer, so a hook cannot capture; tests hand it their objects through static
// locals. Null means no hook.
void (*s_OnCull)(Camera&) = nullptr;

void RecordCull(Camera& camera)
{
    // Recorded before the hook runs, so the cull shows up even when the hook disables the camera.
    s_Events.push_back(std::string("cull ") + camera.GetName());
    if (s_OnCull)
        s_OnCull(camera);
}

void RecordRender(Camera& camera, int)
{
    s_Events.push_back(std::string("render ") + camera.GetName());
}

// Keeps the flags in the event text, so a test also pins the value passed to the stereo step.
void RecordStereoRender(Camera& camera, int renderFlags)
{
    s_Events.push_back(std::string("stereo ") + camera.GetName() + " " + std::to_string(renderFlags));
}

class StereoScreen : public ScreenManager
{
  public:
    bool IsStereoscopic() const override { return true; }
};

class RenderManagerTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The record and the hook are globals that outlive a test; a leftover hook would act on
        // cameras of the test before.
        s_Events.clear();
        s_OnCull = nullptr;
        CameraPassSteps steps;
        steps.cull = &RecordCull;
        steps.render = &RecordRender;
        steps.stereoRender = &RecordStereoRender;
        GetRenderManager().SetCameraPassSteps(steps);
    }
    void TearDown() override
    {
        // Drops a StereoScreen installed by the test, which would otherwise make the next test
        // stereoscopic.
        ReleaseScreenManager();
        CameraTest::TearDown();
    }

    static std::vector<std::string> Names(const RenderManager::CameraList& list)
    {
        std::vector<std::string> names;
        for (const PPtr<Camera>& camera : list)
            names.push_back(camera->GetName());
        return names;
    }

    // One whole frame: texture cameras first, then screen cameras. Tests that use only screen
    // cameras call RenderCameras directly.
    static void RenderFrame()
    {
        GetRenderManager().RenderOffScreenCameras();
        GetRenderManager().RenderCameras();
    }

    // The caller owns both surfaces and keeps them alive while the camera targets them. Color and
    // depth get the same size. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    static void TargetATexture(Camera& camera, RenderSurfaceBase& color, RenderSurfaceBase& depth)
    {
        color.width = depth.width = 64;
        color.height = depth.height = 64;
        RenderSurfaceHandle handle = &color;
        ASSERT_TRUE(camera.SetTargetBuffers(&handle, 1, &depth, 777));
    }
};

TEST_F(RenderManagerTest, CamerasAreOrderedByDepthWithTiesInRegistrationOrder)
{
    Camera* first = MakeCamera("A", 0);
    MakeCamera("B", -1);
    MakeCamera("C", 0);
    EXPECT_EQ((std::vector<std::string>{"B", "A", "C"}), Names(GetRenderManager().GetOnscreenCameras()));
    // Setting the depth it already has still registers the camera anew, so A moves behind C among
    // the ties at depth 0.
    first->SetDepth(0);
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), Names(GetRenderManager().GetOnscreenCameras()));
}

TEST_F(RenderManagerTest, TextureCamerasRenderBeforeScreenCamerasWhateverTheirDepth)
{
    MakeCamera("Screen", -100);
    Camera* offScreen = MakeCamera("Texture", 100);
    RenderSurfaceBase color, depth;
    TargetATexture(*offScreen, color, depth);
    EXPECT_EQ((std::vector<std::string>{"Texture"}), Names(GetRenderManager().GetOffscreenCameras()));
    RenderFrame();
    EXPECT_EQ((std::vector<std::string>{"cull Texture", "render Texture", "cull Screen", "render Screen"}), s_Events);

    // Back on the screen, the camera changes lists and is sorted by depth again: -100 comes before
    // 100.
    offScreen->ResetTargetToScreen();
    EXPECT_EQ((std::vector<std::string>{"Screen", "Texture"}), Names(GetRenderManager().GetOnscreenCameras()));
}

TEST_F(RenderManagerTest, OnAStereoScreenOnlyScreenCamerasRenderBothEyes)
{
    SetScreenManager(new StereoScreen());
    MakeCamera("Screen", 0);
    Camera* offScreen = MakeCamera("Texture", 0);
    RenderSurfaceBase color, depth;
    TargetATexture(*offScreen, color, depth);
    RenderFrame();
    // The screen camera has no cull event of its own, because the stereo step takes the place of
    // both the cull and the render step.
    EXPECT_EQ((std::vector<std::string>{"cull Texture", "render Texture", "stereo Screen 2"}), s_Events);
}

TEST_F(RenderManagerTest, CameraDisabledWhileCulledIsNotRendered)
{
    MakeCamera("A", 0);
    MakeCamera("B", 1);
    s_OnCull = [](Camera& camera)
    {
        if (std::string(camera.GetName()) == "A")
            camera.SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    // A is still enabled when its cull starts, and the pass checks it again before rendering. B is
    // unaffected.
    EXPECT_EQ((std::vector<std::string>{"cull A", "cull B", "render B"}), s_Events);
    EXPECT_EQ((std::vector<std::string>{"B"}), Names(GetRenderManager().GetOnscreenCameras()));
}

TEST_F(RenderManagerTest, ChangesDuringAPassWaitUntilItEnds)
{
    MakeCamera("A", 0);
    Camera* late = MakeCamera("Late", 5);
    Camera* flicker = MakeCamera("Flicker", 2);
    late->SetEnabled(false);
    flicker->SetEnabled(false);
    static Camera* s_Late;
    static Camera* s_Flicker;
    s_Late = late;
    s_Flicker = flicker;
    // Runs once, in A's cull, since A is the only enabled camera when the pass starts. The list
    // must still hold one camera after these calls, and Flicker's enable and disable must cancel
    // out.
    s_OnCull = [](Camera&)
    {
        s_Late->SetEnabled(true);
        s_Flicker->SetEnabled(true);
        s_Flicker->SetEnabled(false);
        EXPECT_EQ(1u, GetRenderManager().GetOnscreenCameras().size());
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ((std::vector<std::string>{"cull A", "render A"}), s_Events);
    // Late joins once the pass is over. Its depth of 5 sorts it after A, yet it was not culled in
    // the pass that enabled it.
    EXPECT_EQ((std::vector<std::string>{"A", "Late"}), Names(GetRenderManager().GetOnscreenCameras()));
}

TEST_F(RenderManagerTest, CameraDestroyedInsideAPassIsGoneAfterIt)
{
    MakeCamera("A", 0);
    Camera* victim = MakeCamera("Victim", 1);
    static Norvo::GameObject* s_Victim;
    s_Victim = victim->GetGameObject();
    s_OnCull = [](Camera& camera)
    {
        // Victim's depth puts it after A, so it is destroyed while still waiting for its turn. The
        // pass must skip it and go on to render A.
        if (std::string(camera.GetName()) == "A")
            Norvo::DestroyGameObjectHierarchy(*s_Victim);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ((std::vector<std::string>{"cull A", "render A"}), s_Events);
    EXPECT_EQ((std::vector<std::string>{"A"}), Names(GetRenderManager().GetOnscreenCameras()));
}

TEST_F(RenderManagerTest, WindowRectResetsOnlyImplicitAspects)
{
    Camera* implicit = MakeCamera("Implicit");
    Camera* fixed = MakeCamera("Fixed");
    fixed->SetAspect(0.5f);
    // The square window first gives an aspect of 1; the second call must replace it with 1024 /
    // 768 = 1.3333. An aspect set by hand stays at 0.5 through both.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 800, 800));
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    EXPECT_FLOAT_EQ(1.3333334f, implicit->GetAspect());
    EXPECT_FLOAT_EQ(0.5f, fixed->GetAspect());
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraFallsBackToTheFirstScreenCamera)
{
    Camera* a = MakeCamera("A", 0);
    Camera* b = MakeCamera("B", 1);
    GetRenderManager().RenderCameras();
    // The camera rendered last stays current after the pass, here B with the higher depth.
    EXPECT_EQ(b, GetRenderManager().GetCurrentCamera());
    b->SetEnabled(false);
    EXPECT_EQ(a, GetRenderManager().GetCurrentCamera());
}

TEST_F(RenderManagerTest, CameraOnAMissingDisplayDisablesItself)
{
    Camera* camera = MakeCamera("Second display");
    // Disabled while the display changes, so that enabling is the step that meets the missing
    // display and is undone.
    camera->SetEnabled(false);
    camera->SetTargetDisplay(1);
    camera->SetEnabled(true);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());
}

TEST_F(RenderManagerTest, RenderCallbacksRunByQueueInInsertionOrder)
{
    static std::vector<int> s_Calls;
    s_Calls.clear();
    // The address of each int is the key for removal, and its value is what the call records. The
    // 3 sits in queue 2501 and must not appear when queue 3000 is invoked.
    int first = 1, second = 2, other = 3;
    const auto record = [](void* object, int) { s_Calls.push_back(*static_cast<int*>(object)); };
    GetRenderManager().AddRenderCallback(RenderCallback{&first, record}, 3000);
    GetRenderManager().AddRenderCallback(RenderCallback{&other, record}, 2501);
    GetRenderManager().AddRenderCallback(RenderCallback{&second, record}, 3000);
    GetRenderManager().InvokeRenderCallbacks(3000);
    EXPECT_EQ((std::vector<int>{1, 2}), s_Calls);
    GetRenderManager().RemoveRenderCallbacks(&first);
    s_Calls.clear();
    GetRenderManager().InvokeRenderCallbacks(3000);
    EXPECT_EQ((std::vector<int>{2}), s_Calls);
}

// Cameras stand in for script behaviours: the list holds any component by instance id.
TEST_F(RenderManagerTest, RenderObjectBehavioursMayJoinAndLeaveDuringTheirCalls)
{
    static std::vector<std::string> s_Calls;
    static Camera *s_Leaver, *s_Joiner;
    static Norvo::GameObject* s_Victim;
    static bool s_Changed;
    s_Calls.clear();
    s_Changed = false;
    Camera* first = MakeCamera("First", 0);
    s_Leaver = MakeCamera("Leaver", 0);
    Camera* victim = MakeCamera("Victim", 0);
    s_Joiner = MakeCamera("Joiner", 0);
    s_Victim = victim->GetGameObject();
    RenderObjectBehaviourList& list = GetRenderManager().GetOnRenderObjectBehaviours();
    const RenderObjectBehaviourList::Call record = [](Norvo::Component& behaviour)
    {
        s_Calls.push_back(behaviour.GetName());
        // Only the first call changes the list, so the second CallAll shows the settled result.
        if (!s_Changed)
        {
            s_Changed = true;
            // First is running while the other two listed entries wait. Leaver and Victim must
            // then be skipped in this same pass, while Joiner waits for the next one.
            GetRenderManager().GetOnRenderObjectBehaviours().Remove(*s_Leaver);
            GetRenderManager().GetOnRenderObjectBehaviours().Add(*s_Joiner, [](Norvo::Component& joiner)
                                                                 { s_Calls.push_back(joiner.GetName()); });
            Norvo::DestroyGameObjectHierarchy(*s_Victim);
        }
    };
    list.Add(*first, record);
    list.Add(*s_Leaver, record);
    list.Add(*victim, record);
    list.Add(*first, record); // already listed: keeps its place
    list.CallAll();
    EXPECT_EQ((std::vector<std::string>{"First"}), s_Calls) << "removed, destroyed and joined during the pass";
    s_Calls.clear();
    list.CallAll();
    EXPECT_EQ((std::vector<std::string>{"First", "Joiner"}), s_Calls);
    // First counts once despite being added twice, and Joiner is the other entry; the removed and
    // destroyed ones leave no empty slots behind.
    EXPECT_EQ(2u, list.Size());
}
} // namespace
