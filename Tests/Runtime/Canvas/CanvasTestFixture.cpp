/*
 * Starts an engine host with a fresh set of registered classes for each canvas test and takes it
 * down again afterwards. SetUp registers the classes, installs the transform and canvas services
 * and points the screen services at two file-level integers that SetScreenSize changes. Rects made
 * by the helpers carry a probe component, whose message handlers append to the list behind
 * CanvasMessages. The helpers leave their objects to the registry, and TearDown destroys whatever
 * a test has left there before the globals and the host go.
 */
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasInstall.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CanvasTestProbe)

namespace
{
// Kept at file level because the screen services read them through lambdas without captures; a new
// size is seen at the next query.
int s_ScreenWidth = 1024;
int s_ScreenHeight = 768;

// The cast to a component is unchecked and relies on this handler being registered for the probe
// class alone. A dimensions change on "panel" is recorded as "panel:" and the message's name, and
// a probe without a game object as "?".
void RecordCanvasMessage(Object* receiver, int messageID, MessagePayload&)
{
    Norvo::GameObject* gameObject = static_cast<Norvo::Component*>(receiver)->GetGameObject();
    CanvasMessages().push_back(std::string(gameObject ? gameObject->GetName() : "?") + ":" +
                               GetMessageHandler()->GetMessageName(messageID));
}
} // namespace

std::vector<std::string>& CanvasMessages()
{
    // Made on first use and handed out by reference, so a test can clear it between steps. It
    // outlives the single test.
    static std::vector<std::string> messages;
    return messages;
}

void CanvasTestProbe::InitializeClass()
{
    RegisterMessageHandler(kClassID, Messages::kRectTransformDimensionsChange, &RecordCanvasMessage, 0);
    RegisterMessageHandler(kClassID, Messages::kCanvasGroupChanged, &RecordCanvasMessage, 0);
}

void CanvasTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.managerContext = false;
    // Drops what an earlier test may have left in the globals.
    hostOptions.prepare = [&]
    {
        ResetPlayerServices();
        ResetCanvasGlobals();
        DestroyRenderManager();
    };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterMeshRenderingClasses();
        RegisterCameraRenderingClasses();
        RegisterRenderersClasses();
        RegisterCanvasClasses();
        NORVO_REGISTER_CLASS(TagManager); // for the sorting layers a test lays out
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(CanvasTestProbe, &CanvasTestProbe::InitializeClass, nullptr, nullptr);
        InstallTransformHierarchyServices();
        InstallCanvasServices();
    };
    StartEngineHost(hostOptions);
    // This has to follow the host's start, because the prepare step destroys the render manager
    // and a window set earlier would be lost with it.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    // The integers outlive a test, so a smaller screen set by the previous one has to be undone
    // here.
    SetScreenSize(1024, 768);
    GetScreenServices().width = [] { return s_ScreenWidth; };
    GetScreenServices().height = [] { return s_ScreenHeight; };
    // Cleared last, so that a test starts without messages from earlier tests or from the setup.
    CanvasMessages().clear();
}

void CanvasTest::TearDown()
{
    // One by one by id: a canvas renderer destroys the stencil materials it owns along with itself.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // The list is turned into ids before anything is destroyed. Destroying one object can take
    // others with it, and their pointers in the list would then dangle, so each id is looked up
    // again when its turn comes.
    std::vector<int> ids;
    for (Object* object : remaining)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
        DestroySingleObject(Object::IDToPointer(id));
    // The classes go once their instances are gone, and the host stops last, after the globals
    // have been reset.
    Object::CleanupAllClasses();
    ResetCanvasGlobals();
    DestroyRenderManager();
    ResetPlayerServices();
    ResetObjectsServices();
    StopEngineHost();
}

// Changes the screen double only. The render manager's window keeps its size and has to be set
// separately.
void CanvasTest::SetScreenSize(int width, int height)
{
    s_ScreenWidth = width;
    s_ScreenHeight = height;
}

RectTransform* CanvasTest::RectOf(Norvo::Component& component)
{
    // The cast is unchecked: the component's object must have a rect transform, which holds for
    // MakeRect but not for MakeCamera.
    return static_cast<RectTransform*>(component.GetGameObject()->GetTransform());
}

RectTransform* CanvasTest::MakeRect(const char* name, RectTransform* parent)
{
    // The null pointer ends the list of component names.
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "RectTransform", "CanvasTestProbe", nullptr);
    RectTransform* rect = static_cast<RectTransform*>(gameObject->GetTransform());
    // Keeping the local position places the new rect relative to its parent, not where it stood in
    // the world.
    if (parent)
        rect->SetParent(parent, kLocalPositionStays);
    return rect;
}

Canvas* CanvasTest::MakeCanvas(const char* name, RectTransform* parent)
{
    RectTransform* rect = MakeRect(name, parent);
    return static_cast<Canvas*>(Norvo::AddComponentUnchecked(*rect->GetGameObject(), ClassID::kCanvas));
}

Camera* CanvasTest::MakeCamera(const char* name)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "Transform", "Camera", nullptr);
    return gameObject->QueryComponent<Camera>();
}

UI::CanvasRenderer* CanvasTest::MakeQuadRenderer(const char* name, RectTransform* parent, Norvo::Material* material)
{
    RectTransform* rect = MakeRect(name, parent);
    UI::CanvasRenderer* renderer = static_cast<UI::CanvasRenderer*>(
        Norvo::AddComponentUnchecked(*rect->GetGameObject(), ClassID::kCanvasRenderer));
    std::vector<UIVertex> quad(4);
    // Corners are in the rect's own space, so the quad starts at its origin and extends up and to
    // the right. Moving the rect by 30 in x puts it at 30..40.
    const float corners[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].position = Vector3f(corners[i][0], corners[i][1], 0);
        // Opaque white leaves the renderer's own colour unchanged when the two are multiplied.
        quad[i].color = 0xffffffffu;
    }
    renderer->SetVertices(quad.data(), 4);
    renderer->SetMaterial(material, nullptr);
    return renderer;
}
