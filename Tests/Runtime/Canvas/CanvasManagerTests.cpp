/*
 * Checks the order in which the canvas manager keeps its canvases, the sorting keys it gives their
 * renderers, and the work it does at each frame hook. The ordering tests compare canvas names from
 * GetCanvases. The sorting key tests hang quads under canvases, emit them for a camera and collect
 * the results with EmittedSorting. The hook tests call the player loop functions in frame order
 * and look at rects, a global shader property and a log of script calls after each stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
typedef CanvasTest CanvasManagerOrder;

// Sets the mode before the order, so the order reaches the manager as a change to a canvas that is
// already an overlay.
Canvas* MakeOverlay(const char* name, int16_t order)
{
    Canvas* canvas = CanvasTest::MakeCanvas(name);
    canvas->SetRenderMode(kCanvasOverlayMode);
    canvas->SetSortingOrder(order);
    return canvas;
}

std::vector<std::string> Names(const std::vector<Canvas*>& canvases)
{
    std::vector<std::string> names;
    for (Canvas* canvas : canvases)
        names.push_back(canvas->GetGameObject()->GetName());
    return names;
}

float GUIZTestMode()
{
    const float* value = GetGlobalProperties().GetFloat(GetPropertyID("norvo_GUIZTestMode"));
    // Returns -1 while the property is unset, so a pass that never ran cannot match the values
    // expected below.
    return value ? *value : -1;
}

// The sorting keys of what the canvases handed the camera, and their in-key orders, each ascending.
void EmittedSorting(Camera& camera, std::vector<int32_t>& keys, std::vector<uint32_t>& orders)
{
    // Results are appended, so callers pass in empty vectors.
    const IntermediateRenderers& list = GetCameraIntermediateRenderers(camera);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        keys.push_back(list.GetNodes()[i].renderer->m_SortingKey);
        orders.push_back(list.GetNodes()[i].renderer->GetCustomSortKey());
    }
    // The two vectors are sorted separately, so the same index in both need not mean the same
    // renderer.
    std::sort(keys.begin(), keys.end());
    std::sort(orders.begin(), orders.end());
}

// The script hooks are lambdas without captures, so they reach the log through this function. The
// log outlives a single test, which is why each user clears it first.
std::vector<std::string>& WillRenderCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

TEST_F(CanvasManagerOrder, OverlaysJoinInSortingOrderAndKeepTheirArrivalAmongEquals)
{
    CanvasManager& manager = *GetCanvasManager();
    // Overlays join at their order when created as overlays, so the manager sees their final orders.
    Canvas* first = MakeOverlay("First5", 5);
    Canvas* zero = MakeOverlay("Zero", 0);
    Canvas* second = MakeOverlay("Second5", 5);
    EXPECT_EQ(Names(manager.GetCanvases()), (std::vector<std::string>{"Zero", "First5", "Second5"}));

    // Changing the order of a listed overlay moves it at once: at 9, First5 drops behind Second5,
    // which had followed it as an equal.
    first->SetSortingOrder(9);
    EXPECT_EQ(Names(manager.GetCanvases()), (std::vector<std::string>{"Zero", "Second5", "First5"}));
    // For a listed canvas, the render order is its index in the manager's list.
    EXPECT_EQ(manager.GetRenderOrder(first), 2);
    EXPECT_EQ(manager.GetRenderOrder(zero), 0);
    EXPECT_EQ(manager.GetRenderOrder(second), 1);
}

TEST_F(CanvasManagerOrder, AddedOverlayGoesBeforeTheFirstGreaterOrder)
{
    CanvasManager& manager = *GetCanvasManager();
    Canvas* five = MakeOverlay("Five", 5);
    Canvas* zero = MakeOverlay("Zero", 0);
    // Taking the canvases out and adding them back tests AddCanvas directly. Zero arrives after
    // Five but goes in front of it.
    manager.RemoveCanvas(five);
    manager.RemoveCanvas(zero);
    manager.AddCanvas(five);
    manager.AddCanvas(zero);
    Canvas* otherFive = MakeOverlay("OtherFive", 5);
    manager.RemoveCanvas(otherFive);
    // No listed order is greater than 5, so OtherFive goes to the end, behind the equal Five.
    manager.AddCanvas(otherFive);
    EXPECT_EQ(Names(manager.GetCanvases()), (std::vector<std::string>{"Zero", "Five", "OtherFive"}));
}

// A world canvas sorts among renderers by its own order in layer, whatever order the canvases were made
// in; a nested canvas by the nearest canvas up its chain that sorts on its own.
TEST_F(CanvasManagerOrder, WorldCanvasesCarryTheSortingKeyOfTheCanvasThatSortsThem)
{
    Norvo::Material* material = GetDefaultCanvasMaterial();
    Canvas* five = MakeCanvas("Five");
    five->SetRenderMode(kCanvasWorldMode);
    five->SetSortingOrder(5);
    MakeQuadRenderer("FiveQuad", RectOf(*five), material);
    Canvas* zero = MakeCanvas("Zero");
    zero->SetRenderMode(kCanvasWorldMode);
    MakeQuadRenderer("ZeroQuad", RectOf(*zero), material);
    // Follows is nested without an override, so its quad must sort by Five's order.
    Canvas* follows = MakeCanvas("Follows", RectOf(*five));
    follows->SetSortingOrder(9); // not its own without the override
    MakeQuadRenderer("FollowsQuad", RectOf(*follows), material);
    Canvas* own = MakeCanvas("Own", RectOf(*zero));
    // The override makes Own sort by itself, so its -2 counts even though Zero is above it in the
    // hierarchy.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(-2);
    MakeQuadRenderer("OwnQuad", RectOf(*own), material);

    Camera* camera = MakeCamera("Camera");
    GetCanvasManager()->EmitCanvasesForCamera(*camera);
    std::vector<int32_t> keys;
    std::vector<uint32_t> orders;
    EmittedSorting(*camera, keys, orders);
    // (order << 16) | sorting-layer value, the default layer's value being 0.
    EXPECT_EQ(keys, (std::vector<int32_t>{int32_t(0xFFFEu << 16), 0, 5 << 16, 5 << 16}));
    // Within a key, the pass's running count of submeshes, from 1.
    EXPECT_EQ(orders, (std::vector<uint32_t>{1, 2, 3, 4}));
}

// On sorting layers after the default one (values 1 and 2), the key's low half carries the layer value
// of the canvas that sorts, and a nested canvas takes its root's.
TEST_F(CanvasManagerOrder, TheSortingKeysLowHalfIsTheSortingLayersValue)
{
    TagManager* tags =
        static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SortingLayerEntry base, front, top;
    base.name = "Default";
    base.userID = base.uniqueID = 0;
    front.name = "Front";
    // The IDs 41 and 42 differ on purpose from the layers' places in the list. The keys below hold
    // 1 and 2, so an ID leaking into a key would show.
    front.userID = front.uniqueID = 41;
    top.name = "Top";
    top.userID = top.uniqueID = 42;
    tags->SetSortingLayers({base, front, top});
    // The layers must be in place before a canvas picks one by name, as the loop below does.
    SetManagerPtrInContext(ManagerContext::kTagManager, tags);

    const struct
    {
        const char* layer;
        int16_t order;
        // For example, order 5 on Front gives 5 * 65536 + 1 = 327681. The order fills the high
        // half, so it outweighs the layer value when keys are compared.
        int32_t key;
    } cases[] = {{"Front", 5, (5 << 16) | 1}, {"Top", 0, 2}, {"Top", 3, (3 << 16) | 2}, {"Default", 7, 7 << 16}};
    Norvo::Material* material = GetDefaultCanvasMaterial();
    std::vector<int32_t> expected;
    for (const auto& c : cases)
    {
        Canvas* root = MakeCanvas(c.layer);
        root->SetRenderMode(kCanvasWorldMode);
        root->SetSortingOrder(c.order);
        root->SetSortingLayerName(c.layer);
        MakeQuadRenderer("RootQuad", RectOf(*root), material);
        Canvas* nested = MakeCanvas("Nested", RectOf(*root));
        MakeQuadRenderer("NestedQuad", RectOf(*nested), material);
        // Each case adds its key twice, once for the root's quad and once for the nested quad that
        // takes the root's sorting.
        expected.insert(expected.end(), 2, c.key);
    }
    Camera* camera = MakeCamera("Camera");
    GetCanvasManager()->EmitCanvasesForCamera(*camera);
    std::vector<int32_t> keys;
    std::vector<uint32_t> orders;
    EmittedSorting(*camera, keys, orders);
    // EmittedSorting returns its keys in ascending order, so the expected ones need the same
    // order: 2, 196610, 327681 and 458752, each twice.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    // The context lets go of the tag manager before it is destroyed, so later lookups do not find
    // a dead object.
    SetManagerPtrInContext(ManagerContext::kTagManager, nullptr);
    DestroySingleObject(tags);
}

// A nested canvas that sorts on its own is listed with the manager rather than with its parent, yet
// names it: when the parent component is destroyed first, the child must not keep pointing at it.
TEST_F(CanvasManagerOrder, ACanvasSortingOnItsOwnForgetsAParentDestroyedBeforeIt)
{
    Canvas* root = MakeCanvas("Root");
    Canvas* own = MakeCanvas("Own", RectOf(*root));
    own->SetOverrideSorting(true);
    // Unlike disabling the parent, overriding the sorting keeps the parent link, and that link is
    // what could dangle.
    ASSERT_EQ(own->GetParentCanvas(), root);
    // Only the canvas component is destroyed. Its game object and the child below it live on, so
    // Own can still be queried.
    DestroySingleObject(root);
    EXPECT_EQ(own->GetParentCanvas(), nullptr);
    EXPECT_EQ(Names(GetCanvasManager()->GetCanvases()), std::vector<std::string>{"Own"});
}

TEST_F(CanvasManagerOrder, CameraCanvasesAreHandedOutFarthestPlaneFirst)
{
    Camera* camera = MakeCamera("Camera");
    Canvas* near = MakeCanvas("Near");
    Canvas* far = MakeCanvas("Far");
    for (Canvas* canvas : {near, far})
    {
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(kCanvasCameraMode);
    }
    Canvas* overlay = MakeOverlay("Overlay", 0);
    // Both canvases are already listed at this point, so the distance setter itself has to reorder
    // them.
    near->SetPlaneDistance(10);
    far->SetPlaneDistance(100);
    // Overlay was made last but comes first, because overlays precede camera canvases whatever
    // their age. Far at 100 then comes before Near at 10, so nearer planes are drawn over farther
    // ones.
    EXPECT_EQ(Names(GetCanvasManager()->GetCanvases()), (std::vector<std::string>{"Overlay", "Far", "Near"}));
    (void)overlay;
}

TEST_F(CanvasManagerOrder, FrameHooksDriveLayoutPlaceCamerasAndCallTheScripts)
{
    GetCanvasScriptingHooks().sendWillRenderCanvases = [] { WillRenderCalls().push_back("SendWillRenderCanvases"); };
    WillRenderCalls().clear();
    Canvas* overlay = MakeOverlay("Overlay", 0);
    Camera* camera = MakeCamera("Camera");
    Canvas* cameraCanvas = MakeCanvas("CameraCanvas");
    cameraCanvas->SetWorldCamera(camera);
    cameraCanvas->SetRenderMode(kCanvasCameraMode);
    // The screen and the camera change only after the canvases were laid out, so the hooks have to
    // bring the new values in.
    SetScreenSize(800, 600);
    static_cast<Transform*>(camera->GetGameObject()->GetTransform())->SetPosition(Vector3f(0, 0, -50));

    const PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.canvasFrameStart();
    EXPECT_EQ(RectOf(*overlay)->GetSizeDelta(), Vector2f(800, 600));
    // With the camera at z -50 and the default distance of 100, the final position is z 50. It
    // must not be reached yet, since this hook only resizes overlays.
    EXPECT_NE(RectOf(*cameraCanvas)->GetPosition().z, 50) << "the early pass places no camera canvas";

    loop.canvasPrepareCameraSpace();
    EXPECT_FLOAT_EQ(RectOf(*cameraCanvas)->GetPosition().z, 50);
    // Placing camera canvases does not call the scripts. They run in the next hook, after layout
    // and placement are done.
    EXPECT_TRUE(WillRenderCalls().empty());
    loop.canvasSendWillRender();
    EXPECT_EQ(WillRenderCalls(), std::vector<std::string>{"SendWillRenderCanvases"});

    loop.canvasUpdateWorldSpace();
    loop.canvasUpdateCameraSpace();
    // The passes share one global property and each overwrites it, so it has to be read right
    // after the pass in question.
    EXPECT_FLOAT_EQ(GUIZTestMode(), 4);
    loop.canvasRenderOverlays();
    EXPECT_FLOAT_EQ(GUIZTestMode(), 8);
}

TEST_F(CanvasManagerOrder, DefaultMaterialsAreHiddenNamedAndMadeOnce)
{
    Norvo::Material* ui = GetDefaultCanvasMaterial();
    Norvo::Material* text = GetDefaultCanvasTextMaterial();
    // Both pointers are used below, so a missing material has to end the test here.
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(ui->GetName(), "Default UI Material");
    EXPECT_STREQ(text->GetName(), "Default Text Material");
    EXPECT_EQ(ui->GetHideFlags(), 13);
    EXPECT_EQ(text->GetHideFlags(), 13);
    EXPECT_NE(ui->GetShader(), nullptr);
    EXPECT_NE(ui->GetShader(), text->GetShader());
    // Asking again must return the same object. A fresh material on each call would give every
    // user its own copy.
    EXPECT_EQ(GetDefaultCanvasMaterial(), ui);
    EXPECT_EQ(GetDefaultCanvasTextMaterial(), text);
}

TEST_F(CanvasManagerOrder, ACameraRenderedOnRequestRunsTheScriptsBeforeTakingItsCanvases)
{
    GetCanvasScriptingHooks().sendWillRenderCanvases = [] { WillRenderCalls().push_back("SendWillRenderCanvases"); };
    WillRenderCalls().clear();
    Camera* camera = MakeCamera("Camera");
    MakeCanvas("World")->SetRenderMode(kCanvasWorldMode);
    // No frame hook runs in this test, so the emit call has to call the scripts itself, and the
    // log must show exactly one call.
    GetCanvasManager()->EmitCanvasesForCamera(*camera);
    EXPECT_EQ(WillRenderCalls(), std::vector<std::string>{"SendWillRenderCanvases"});
}
