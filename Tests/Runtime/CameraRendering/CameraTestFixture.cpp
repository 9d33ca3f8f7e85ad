/*
 * Starts an engine host with the scene, transform and camera classes for each test and takes it
 * down again. SetUp hands the host two callbacks, one that clears leftovers and one that registers
 * classes, and sizes the window once the host runs. TearDown goes the other way, from objects to
 * classes, managers and the host.
 */
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Services/PlayerServices.h"

void CameraTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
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
        // Called from SetUp and not from a constructor, so a derived fixture's override is the one
        // that runs.
        RegisterMoreClasses();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
}

void CameraTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects go first, while their classes and the render manager that lists the cameras still
    // exist.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    DestroyRenderManager();
    ResetPlayerServices();
    ResetObjectsServices();
    StopEngineHost();
}

Camera* CameraTest::MakeCamera(const char* name, float depth)
{
    // The null pointer ends the list of component names.
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "Transform", "Camera", nullptr);
    Camera* camera = gameObject->QueryComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}
