// A screen that leaves takes its buffers from the cameras that render into them; the others keep
// theirs. The display-list update queues the scripts' displays-updated event.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Norvo/Display/DisplayListEntryPoints.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/Player/Services/PlayerServices.h"

namespace
{
// Hosts the engine's objects without a manager context, so that cameras can be pointed at plain
// surface descriptions. The surfaces are members and so outlive the cameras, which TearDown
// deletes.
class DisplayListTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.managerContext = false;
        // Player services and the render manager are global, so both are dropped here before the
        // host starts and again in TearDown.
        hostOptions.prepare = [&]
        {
            ResetPlayerServices();
            DestroyRenderManager();
        };
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterSceneClasses();
            RegisterTransformClasses();
            RegisterCameraRenderingClasses();
            InstallTransformHierarchyServices();
        };
        StartEngineHost(hostOptions);
        color.width = depth.width = otherColor.width = 64;
        color.height = depth.height = otherColor.height = 32;
        depth.dimensionOrDepthFormat = 1;
    }
    void TearDown() override
    {
        // The tests leave their cameras alive, so the remaining objects are collected and deleted
        // here, before class clean-up and before the render manager goes.
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        DestroyRenderManager();
        ResetPlayerServices();
        ResetObjectsServices();
        StopEngineHost();
    }
    // Each camera gets the same depth buffer, so two cameras differ by colour buffer alone; the
    // detach by depth relies on this.
    Camera* MakeCameraInto(RenderSurfaceBase* colorBuffer)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
        Camera* camera = gameObject->QueryComponent<Camera>();
        RenderSurfaceHandle colors[1] = {colorBuffer};
        EXPECT_TRUE(camera->SetTargetBuffers(colors, 1, &depth, 0));
        return camera;
    }
    RenderSurfaceBase color, depth, otherColor;
};
} // namespace

TEST_F(DisplayListTest, ALeavingScreensBuffersAreTakenFromTheCamerasThatRenderIntoThem)
{
    Camera* onLeaving = MakeCameraInto(&color);
    Camera* elsewhere = MakeCameraInto(&otherColor);
    // With no depth given, only the colour pointer can match: onLeaving loses both its buffers,
    // while elsewhere keeps its own although it shares the depth buffer.
    NorvoDetachDisplayBuffers(&color, nullptr);
    EXPECT_EQ(onLeaving->GetTargetColorBuffer(0), nullptr) << "back on the screen";
    EXPECT_EQ(onLeaving->GetTargetDepthBuffer(), nullptr);
    EXPECT_EQ(elsewhere->GetTargetColorBuffer(0), &otherColor) << "a null depth buffer matches nothing";

    // Now the depth alone matches, and the camera loses its colour buffer too, although otherColor
    // was not passed.
    NorvoDetachDisplayBuffers(nullptr, &depth);
    EXPECT_EQ(elsewhere->GetTargetColorBuffer(0), nullptr) << "its depth buffer was the leaving screen's";
}

TEST_F(DisplayListTest, UpdatingTheListQueuesTheDisplaysUpdatedEvent)
{
    static int fired;
    // A static lets the captureless handler count, but it keeps its value when the test is
    // repeated in one process, so it starts again from zero.
    fired = 0;
    GetPlatformEventHandlers().handlers[kDisplaysUpdatedEvent] = [] { ++fired; };
    NorvoUpdateDisplayList({});
    DeliverPendingPlatformEvents();
    // The second delivery must find nothing pending: one update means one event, so the count
    // stays at 1.
    DeliverPendingPlatformEvents();
    EXPECT_EQ(fired, 1);
    GetPlatformEventHandlers().handlers[kDisplaysUpdatedEvent] = nullptr;
}
