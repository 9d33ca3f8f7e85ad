// Image filters: order by component, the hand-over of temporaries from filter to filter (HDR to LDR
// included), a chain whose temporaries cannot be had, and the blit pass check.
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/Halos/Halo.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Runs chains of image filters on a recording graphics device and checks which textures each
// filter is handed. The filters draw nothing: they append their arguments to a list, so a typical
// test adds filters, calls Prepare, then DoRender, and compares the recorded sources and
// destinations. Prepare has to come first, because it obtains the target the first filter reads
// from. Later tests reach the same kind of chain through the rendering services and the camera's
// hooks, and two others cover the pass range of a blit. The fixture changes global caps, the
// texture pool and the current camera, and its teardown resets what it installed.
struct FilterCall
{
    Norvo::Component* behaviour;
    RenderTexture* source;
    RenderTexture* destination;
};
// The render callback is a free function that cannot reach the fixture, hence a list at file
// scope. SetUp empties it, because entries of an earlier test point to textures of a pool released
// since.
std::vector<FilterCall> s_Calls;

void RecordFilter(Norvo::Component& behaviour, RenderTexture* source, RenderTexture* destination)
{
    s_Calls.push_back({&behaviour, source, destination});
}

class ImageFilterTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        device = &MakeRecordingGfxDeviceCurrent();
        // Saved before the changes below, so that TearDown can write the caps back; they are
        // global and would otherwise leak into later tests.
        savedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = 1;
        caps.npotRT = 1;
        caps.maxRenderTextureSize = 4096;
        // With each format marked as supported, the HDR and LDR temporaries do not depend on what
        // the recording device reports.
        for (auto& supported : caps.supportsRenderTextureFormat)
            supported = 1;
        InitTemporaryRenderTexturePool();
        InstallCameraTextureServices();
        camera = MakeCamera();
        // The pool sizes the chain's textures by the current camera. Tests that need an allocation
        // to fail set this to null.
        GetRenderManager().SetCurrentCamera(camera);
        // Components 2, 3 and 4 of the camera's game object stand for script behaviours.
        for (int i = 0; i < 3; ++i)
            behaviours.push_back(Norvo::AddComponentUnchecked(*camera->GetGameObject(), Halo::kClassID));
        // The size is given outright, so this texture does not depend on the camera. It stays
        // taken for the whole test, which keeps it distinct from the temporaries the chain
        // obtains.
        destination = GetTemporaryRenderTexturePool().GetTempBuffer(64, 64, 0, 0, 0, 0, 1);
        s_Calls.clear();
    }
    // Adds the classes these tests need beyond cameras: the temporaries are RenderTexture objects
    // and the blit test creates a Material.
    void RegisterMoreClasses() override
    {
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
    }
    void TearDown() override
    {
        ResetImageFilterGlobals();
        ResetBlitGlobals();
        // A pooled texture must not remain the active target when the pool is released on the next
        // line.
        RenderTexture::SetActive(nullptr);
        ReleaseTemporaryRenderTexturePool();
        CameraTest::TearDown();
        GetGraphicsCaps() = savedCaps;
        ResetGfxDeviceGlobals();
    }
    // Builds a fresh value on each call, so a test removes a filter by building another for the
    // same behaviour. The flags need not match those used when it was added.
    ImageFilter Filter(Norvo::Component* behaviour, bool toLDR = false, bool afterOpaque = false) const
    {
        ImageFilter filter;
        filter.behaviour = behaviour;
        filter.render = &RecordFilter;
        filter.transformsToLDR = toLDR;
        filter.afterOpaque = afterOpaque;
        return filter;
    }

    RecordingGfxDevice* device = nullptr;
    GraphicsCaps savedCaps;
    Camera* camera = nullptr;
    std::vector<Norvo::Component*> behaviours;
    RenderTexture* destination = nullptr;
    ImageFilters filters;
};
} // namespace

// Added in the order 0, 2, 1, transform, the filters must come out as transform, 0, 1, 2: the
// position follows the component's index on the game object, not the time of adding. The fifth
// filter is after-opaque and goes into a list of its own, so the main list stays at four.
TEST_F(ImageFilterTest, FiltersKeepTheComponentOrder)
{
    filters.AddImageFilter(Filter(behaviours[0]));
    filters.AddImageFilter(Filter(behaviours[2]));
    filters.AddImageFilter(Filter(behaviours[1]));
    // The transform is component 0: before every other.
    Norvo::Component* transform = camera->GetGameObject()->GetTransform();
    filters.AddImageFilter(Filter(transform));
    filters.AddImageFilter(Filter(behaviours[1], false, true));
    const std::vector<ImageFilter>& list = filters.GetFilters();
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ(transform, list[0].behaviour);
    EXPECT_EQ(behaviours[0], list[1].behaviour);
    EXPECT_EQ(behaviours[1], list[2].behaviour);
    EXPECT_EQ(behaviours[2], list[3].behaviour);
    EXPECT_EQ(1u, filters.GetAfterOpaqueFilters().size());

    // One removal clears the behaviour from both lists: this value has afterOpaque false, yet the
    // after-opaque entry goes as well, and the main list drops from four to three.
    filters.RemoveImageFilter(Filter(behaviours[1]));
    EXPECT_EQ(3u, filters.GetFilters().size());
    EXPECT_TRUE(filters.GetAfterOpaqueFilters().empty());
}

TEST_F(ImageFilterTest, OneFilterReadsTheFirstTargetAndWritesTheDestination)
{
    filters.AddImageFilter(Filter(behaviours[0]));
    filters.Prepare(false, false, 0);
    // Has to be read between Prepare and DoRender, since the chain gives the target up while
    // rendering and returns null afterwards.
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(nullptr, first);
    filters.DoRender(destination, false, false, false, false);
    ASSERT_EQ(1u, s_Calls.size());
    EXPECT_EQ(first, s_Calls[0].source);
    EXPECT_EQ(destination, s_Calls[0].destination);
    EXPECT_EQ(destination, filters.GetFinalTarget());
    EXPECT_EQ(nullptr, filters.GetFirstTarget());
}

// With F as first target and T as temporary, the three calls go F to T, T to F, F to destination.
// Two textures serve the whole chain because each source is free for reuse once its filter has
// run; the second filter therefore overwrites the camera's original image in F.
TEST_F(ImageFilterTest, ThreeFiltersPassTheImageThroughOneTemporary)
{
    for (Norvo::Component* behaviour : behaviours)
        filters.AddImageFilter(Filter(behaviour));
    filters.Prepare(false, false, 0);
    RenderTexture* first = filters.GetFirstTarget();
    filters.DoRender(destination, false, false, false, false);
    ASSERT_EQ(3u, s_Calls.size());
    RenderTexture* temporary = s_Calls[0].destination;
    ASSERT_NE(nullptr, temporary);
    EXPECT_NE(first, temporary);
    EXPECT_EQ(first, s_Calls[0].source);
    EXPECT_EQ(temporary, s_Calls[1].source);
    EXPECT_EQ(first, s_Calls[1].destination);
    EXPECT_EQ(first, s_Calls[2].source);
    EXPECT_EQ(destination, s_Calls[2].destination);
}

TEST_F(ImageFilterTest, AfterTheFilterThatTransformsToLDRTheChainIsLDR)
{
    filters.AddImageFilter(Filter(behaviours[0]));
    filters.AddImageFilter(Filter(behaviours[1], true));
    filters.AddImageFilter(Filter(behaviours[2]));
    // The second argument selects HDR, which the format check on the first target confirms.
    filters.Prepare(false, true, 0);
    const int hdrFormat = device->GetDefaultHDRRTFormat();
    ASSERT_EQ(hdrFormat, filters.GetFirstTarget()->GetColorFormat());
    filters.DoRender(destination, false, false, false, true);
    ASSERT_EQ(3u, s_Calls.size());
    // Call 0 still writes HDR. Call 1 carries the LDR flag, so its destination has another format,
    // and call 2 reads that same texture.
    EXPECT_EQ(hdrFormat, s_Calls[0].destination->GetColorFormat());
    RenderTexture* ldr = s_Calls[1].destination;
    EXPECT_NE(hdrFormat, ldr->GetColorFormat());
    EXPECT_EQ(ldr, s_Calls[2].source);
    // The HDR source of the LDR filter went back to the pool right after it: asked for again, the
    // pool hands it out.
    RenderTexture* again = GetTemporaryRenderTexturePool().GetTempBuffer(-1, -1, 0, hdrFormat, 0, 1, 1);
    EXPECT_EQ(s_Calls[0].destination, again);
}

TEST_F(ImageFilterTest, WithoutTemporariesTheChainIsSkippedWithOneError)
{
    filters.AddImageFilter(Filter(behaviours[0]));
    filters.AddImageFilter(Filter(behaviours[1]));
    LogCapture log;
    // No camera: the pool cannot size the chain's textures.
    GetRenderManager().SetCurrentCamera(nullptr);
    // Both rounds must skip the filters, while the message is logged in the first one only; a
    // chain that fails repeatedly does not flood the log.
    for (int i = 0; i < 2; ++i)
    {
        filters.Prepare(false, false, 0);
        filters.DoRender(destination, false, false, false, false);
    }
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(1u, log.CountContaining("Image effects skipped"));
}

TEST_F(ImageFilterTest, AHandOverTemporaryMissingStopsTheChainBeforeABackBufferDraw)
{
    filters.AddImageFilter(Filter(behaviours[0]));
    filters.AddImageFilter(Filter(behaviours[1]));
    filters.Prepare(false, false, 0);
    ASSERT_NE(nullptr, filters.GetFirstTarget());
    LogCapture log;
    // The first target already exists here. Dropping the camera now makes the next request fail,
    // the one for the temporary between the two filters.
    GetRenderManager().SetCurrentCamera(nullptr);
    filters.DoRender(destination, false, false, false, false);
    for (const FilterCall& call : s_Calls)
        EXPECT_NE(nullptr, call.destination);
    // Even the first filter must not run, although its source is there: its destination would be
    // the missing temporary, and a null destination means the back buffer.
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(1u, log.CountContaining("Image effects skipped"));
}

TEST_F(ImageFilterTest, NoRenderTexturesReportOnce)
{
    // Clearing this one cap is enough to refuse the chain, even though hasRenderToTexture is still
    // 1 from SetUp.
    GetGraphicsCaps().npotRT = 0;
    filters.AddImageFilter(Filter(behaviours[0]));
    LogCapture log;
    filters.Prepare(false, false, 0);
    filters.Prepare(false, false, 0);
    EXPECT_EQ(1u, log.CountContaining("can't use image filters (npot-RT are not supported or RT are disabled"));
    EXPECT_EQ(nullptr, filters.GetFirstTarget());
}

TEST(BlitPasses, PassMinusOneDrawsEveryPassAndOutOfRangeIsRefused)
{
    const struct
    {
        int pass, count;
        bool ok;
        // The range is half-open: with two passes, -1 gives 0 to 2 and 1 gives 1 to 2. The zeros
        // in the refused rows are not compared.
        int first, end;
    } cases[] = {
        {-1, 2, true, 0, 2}, {1, 2, true, 1, 2}, {0, 2, true, 0, 1}, {2, 2, false, 0, 0}, {-2, 2, false, 0, 0}};
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the message of a refused pass from counting for the
        // next one.
        LogCapture log;
        int first = 0, end = 0;
        EXPECT_EQ(c.ok, GetBlitPasses(c.pass, c.count, first, end)) << c.pass;
        EXPECT_EQ(!c.ok, log.Contains("Invalid pass number for Graphics.Blit")) << c.pass;
        if (c.ok)
        {
            EXPECT_EQ(c.first, first) << c.pass;
            EXPECT_EQ(c.end, end) << c.pass;
        }
    }
}

TEST_F(ImageFilterTest, InvalidBlitPassDrawsNothingAndKeepsTheMatrices)
{
    // Fixed-function passes do not run on the recording device, so the material has none here.
    Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(
        "Shader \"OnePass\" { SubShader { Pass { Color (1, 1, 1, 1) } } }", 0);
    ASSERT_NE(nullptr, material);
    const Matrix4x4f view = Matrix4x4f().SetTranslate(Vector3f(1, 2, 3));
    device->SetViewMatrix(view.m_Data);
    LogCapture log;
    // Forgets the calls made so far, so that the loop below sees only what Blit issued.
    device->ClearCalls();
    Blit(nullptr, destination, *material, 3, true);
    EXPECT_TRUE(log.Contains("Invalid pass number for Graphics.Blit"));
    // Searching backwards from position 0 can match only at the start of the string, so a result
    // of 0 means the call begins with that prefix.
    for (const std::string& call : device->Calls())
        EXPECT_NE(0u, call.rfind("ImmediateBegin", 0)) << call;
    // Element 13 of the column-major matrix is the y translation, 2 in the view set above. Blit
    // must leave without having replaced it.
    EXPECT_FLOAT_EQ(2, device->GetViewMatrix()[13]);
}

namespace
{
std::vector<FilterCall> s_ScriptCalls;

// The script callback receives plain Object pointers. The downcasts hold because the chain hands
// on only render textures or null.
void RecordScriptFilter(Norvo::Component& behaviour, Object* source, Object* destination)
{
    s_ScriptCalls.push_back(
        {&behaviour, static_cast<RenderTexture*>(source), static_cast<RenderTexture*>(destination)});
}
} // namespace

TEST_F(ImageFilterTest, ScriptFiltersJoinAndLeaveTheChainOfTheCameraOnTheirObject)
{
    InstallCameraRenderingServices();
    RenderingServices& services = GetRenderingServices();
    ASSERT_NE(nullptr, services.addImageFilter);
    // This is the camera's own chain, not the fixture's filters member.
    ImageFilters& chain = *camera->GetRenderLoop().imageFilters;
    // The flags are transformsToLDR, then afterOpaque, so this filter lands in the main list and
    // the next one in the after-opaque list.
    services.addImageFilter(*behaviours[1], &RecordScriptFilter, true, false);
    services.addImageFilter(*behaviours[0], &RecordScriptFilter, false, true);
    // Without a camera on its object a script's filter goes nowhere.
    Norvo::GameObject* other = Norvo::CreateGameObjectUnchecked("Other", "Transform", nullptr);
    services.addImageFilter(*other->GetTransform(), &RecordScriptFilter, false, false);
    ASSERT_EQ(1u, chain.GetFilters().size());
    ASSERT_EQ(1u, chain.GetAfterOpaqueFilters().size());
    EXPECT_TRUE(chain.GetFilters()[0].transformsToLDR);
    EXPECT_EQ(behaviours[0], chain.GetAfterOpaqueFilters()[0].behaviour);

    // Removal takes just the behaviour and leaves the entries of other behaviours alone.
    services.removeImageFilter(*behaviours[0]);
    EXPECT_TRUE(chain.GetAfterOpaqueFilters().empty());
    ASSERT_EQ(1u, chain.GetFilters().size());

    // The chain calls the script's render with the textures it hands along.
    chain.Prepare(false, false, 0);
    RenderTexture* first = chain.GetFirstTarget();
    chain.DoRender(destination, false, false, false, false);
    ASSERT_EQ(1u, s_ScriptCalls.size());
    EXPECT_EQ(behaviours[1], s_ScriptCalls[0].behaviour);
    EXPECT_EQ(first, s_ScriptCalls[0].source);
    EXPECT_EQ(destination, s_ScriptCalls[0].destination);

    services.removeImageFilter(*behaviours[1]);
    EXPECT_FALSE(chain.HasFilters());
    s_ScriptCalls.clear();
}

TEST_F(ImageFilterTest, TheChainDecidesWhereTheCameraDraws)
{
    struct Case
    {
        uint32_t clearFlags;
        bool filter;
        bool needsIntermediate;
        bool rendersDirectly;
    };
    // Clears that keep the previous image draw straight into the screen and copy it for the chain.
    const Case cases[] = {
        {Camera::kSolidColor, false, false, false}, {Camera::kSolidColor, true, true, false},
        {Camera::kSkybox, true, true, false},       {Camera::kDepthOnly, false, false, true},
        {Camera::kDontClear, true, true, false},
    };
    for (const Case& c : cases)
    {
        camera->SetClearFlags(c.clearFlags);
        if (c.filter)
            camera->ImageFilterAddHook(Filter(behaviours[0]));
        // In these rows any filter makes the intermediate target necessary, whatever the clear.
        // Without a filter, solid colour still does not draw directly, while depth-only does.
        const bool needs = camera->NeedsIntermediateTarget();
        EXPECT_EQ(c.needsIntermediate, needs) << c.clearFlags << c.filter;
        EXPECT_EQ(c.rendersDirectly, camera->RendersDirectlyToTargetBuffers(needs)) << c.clearFlags << c.filter;
        // Keeps the rows independent; where no filter was added there is nothing to remove.
        camera->ImageFilterRemoveHook(Filter(behaviours[0]));
    }
    // A camera with a target texture never draws into the screen's buffers.
    camera->SetClearFlags(Camera::kDepthOnly);
    // Depth-only without a filter drew directly in the table above, so the target texture alone
    // turns the answer to false.
    camera->SetTargetTextureID(destination->GetInstanceID());
    EXPECT_FALSE(camera->RendersDirectlyToTargetBuffers(false));
    EXPECT_EQ(destination, camera->GetTargetTexture());
}
