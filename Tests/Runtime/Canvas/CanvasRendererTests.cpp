// Canvas renderers registering with their canvas: lazy synchronisation, mask order, stencil materials and
// depths.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
// No graphics device is set up for these tests: they look at the element list, the dirty flags and
// the batched meshes that UpdateBatches leaves behind.
class CanvasRendererTest : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        m_Canvas = MakeCanvas("canvas");
        m_Canvas->SetRenderMode(kCanvasOverlayMode);
        m_Material = GetDefaultCanvasMaterial();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_Material
        // without checking it again.
        ASSERT_NE(nullptr, m_Material);
    }

    // Without a parent the renderer goes directly under m_Canvas. With withQuad false it gets
    // neither vertices nor a material.
    UI::CanvasRenderer* MakeRenderer(const char* name, RectTransform* parent, bool withQuad = true)
    {
        RectTransform* under = parent ? parent : RectOf(*m_Canvas);
        if (withQuad)
            return MakeQuadRenderer(name, under, m_Material);
        RectTransform* rect = MakeRect(name, under);
        return static_cast<UI::CanvasRenderer*>(
            Norvo::AddComponentUnchecked(*rect->GetGameObject(), ClassID::kCanvasRenderer));
    }

    // Refers to the canvas's own list, so what it shows depends on the last update; call
    // UpdateBatches before reading it.
    const std::vector<CanvasElement>& Elements() { return m_Canvas->GetRenderData().elements; }
    int FirstMeshID() { return m_Canvas->GetBatchedMeshes().at(0).meshID; }
    // The green of the first batched mesh's first vertex, as the last build wrote it.
    int FirstMeshGreen()
    {
        const ColorRGBA32* colors = static_cast<const ColorRGBA32*>(
            m_Canvas->GetBatchedMeshes().at(0).GetMesh()->GetVertexData().GetChannelPointer(kShaderChannelColor));
        // Without a colour channel the answer is -1, which no byte can equal, so a comparison
        // fails instead of reading through null.
        return colors ? colors[0].g : -1;
    }

    Canvas* m_Canvas = nullptr;
    Norvo::Material* m_Material = nullptr;
};
} // namespace

TEST_F(CanvasRendererTest, TheSameColourTwiceSynchronisesAndRebuildsOnce)
{
    UI::CanvasRenderer* renderer = MakeRenderer("quad", nullptr);
    EXPECT_TRUE(m_Canvas->UpdateBatches());
    const int first = FirstMeshID();
    // The result is true for an unchanged frame as well, so it does not tell whether anything was
    // rebuilt. The mesh id and the vertex colour are compared for that.
    EXPECT_TRUE(m_Canvas->UpdateBatches());
    EXPECT_EQ(first, FirstMeshID()) << "an unchanged frame rebuilds nothing";
    EXPECT_EQ(255, FirstMeshGreen());

    // White and red differ in green, which falls from 255 to 0; this is why the tests watch that
    // channel.
    renderer->SetColor(ColorRGBAf(1, 0, 0, 1));
    renderer->SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(UI::CanvasRenderer::kDirtyColor, renderer->GetDirtyFlags());
    m_Canvas->UpdateBatches();
    EXPECT_EQ(0, FirstMeshGreen()) << "the changed colour rebuilds the batch";
    EXPECT_EQ(first, FirstMeshID()) << "into the same mesh";
    EXPECT_EQ(0, renderer->GetDirtyFlags());
    EXPECT_FLOAT_EQ(0.0f, Elements()[0].color[1]);
    m_Canvas->UpdateBatches();
    EXPECT_EQ(first, FirstMeshID());
}

TEST_F(CanvasRendererTest, AMaskWrapsItsChildrenAndAnInnerMaskUnmasksFirst)
{
    UI::CanvasRenderer* outer = MakeRenderer("outer", nullptr);
    outer->SetIsMask(true);
    UI::CanvasRenderer* inner = MakeRenderer("inner", RectOf(*outer));
    inner->SetIsMask(true);
    UI::CanvasRenderer* child = MakeRenderer("child", RectOf(*inner));
    UI::CanvasRenderer* sibling = MakeRenderer("sibling", nullptr);
    m_Canvas->UpdateBatches();

    std::vector<int> kinds, owners;
    for (const CanvasElement& e : Elements())
    {
        kinds.push_back(e.kind);
        owners.push_back(e.ownerIndex);
    }
    // Kind 1 is a mask, 0 an ordinary draw and 2 an unmask. The order is outer mask, inner mask,
    // child, inner unmask, outer unmask, sibling: the masks close in the reverse of the order they
    // opened.
    EXPECT_EQ((std::vector<int>{1, 1, 0, 2, 2, 0}), kinds);
    // An unmask names the element that opened its mask, so elements 3 and 4 point back to 1 and 0.
    // The others name themselves.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 0, 5}), owners);
    EXPECT_EQ(outer->GetMaskMaterialID(), Elements()[0].material);
    EXPECT_EQ(inner->GetUnmaskMaterialID(), Elements()[3].material);
    EXPECT_EQ(2, child->GetRelativeDepth());
    // Unmask elements take up depths too: the sibling is the fourth renderer but has depth 5, its
    // place in the element list.
    EXPECT_EQ(5, sibling->GetAbsoluteDepth());
}

TEST_F(CanvasRendererTest, DepthsAreUnsetBeforeTheFirstDrawAndInactiveRenderersKeepTheirBits)
{
    UI::CanvasRenderer* first = MakeRenderer("first", nullptr);
    UI::CanvasRenderer* second = MakeRenderer("second", nullptr);
    // -1 stands for a depth that no update has assigned yet.
    EXPECT_EQ(-1, first->GetRelativeDepth());
    EXPECT_EQ(-1, second->GetAbsoluteDepth());
    m_Canvas->UpdateBatches();
    EXPECT_EQ(0, first->GetAbsoluteDepth());
    EXPECT_EQ(1, second->GetAbsoluteDepth());

    second->GetGameObject()->SetActive(false);
    m_Canvas->UpdateBatches();
    // The colour is changed while the object is inactive. The canvas still notes the renderer as
    // dirty, but the update below must not carry the colour over.
    second->SetColor(ColorRGBAf(0, 0, 1, 1));
    EXPECT_TRUE(GetCanvasManager()->IsMarkedDirty(m_Canvas, second));
    m_Canvas->UpdateBatches();
    EXPECT_EQ(UI::CanvasRenderer::kDirtyColor, second->GetDirtyFlags() & UI::CanvasRenderer::kDirtyColor);
    // The element of the inactive renderer stays in the list with its old white, so its red is
    // still 1.
    EXPECT_FLOAT_EQ(1.0f, Elements()[1].color[0]);

    // The refresh empties the canvas's dirty set all the same; the bits wait in the renderer.
    EXPECT_FALSE(GetCanvasManager()->IsMarkedDirty(m_Canvas, second));

    second->GetGameObject()->SetActive(true);
    // No setter has run since the activation, so the blue that arrives here comes from the bits
    // the renderer kept. Red drops from 1 to 0.
    m_Canvas->UpdateBatches();
    EXPECT_EQ(0, second->GetDirtyFlags());
    EXPECT_FLOAT_EQ(0.0f, Elements()[1].color[0]);
}

TEST_F(CanvasRendererTest, ANegativeVertexCountClearsTheVertices)
{
    UI::CanvasRenderer* renderer = MakeRenderer("quad", nullptr);
    // The pointer is null, so the negative count has to be dealt with before any vertex is read.
    renderer->SetVertices(nullptr, -5);
    EXPECT_EQ(0, renderer->GetVertexCount());
    // Two outcomes pass: the canvas reports nothing to draw, or its first mesh has no submeshes.
    // The mesh is looked at only when UpdateBatches returned true.
    EXPECT_FALSE(m_Canvas->UpdateBatches() && m_Canvas->GetBatchedMeshes().at(0).GetSubMeshCount() > 0);
}

TEST_F(CanvasRendererTest, WorldAndCameraCanvasesHandEachBatchToTheCameras)
{
    m_Canvas->SetRenderMode(kCanvasWorldMode);
    MakeRenderer("first", nullptr);
    UI::CanvasRenderer* second = MakeRenderer("second", nullptr);
    second->SetMaterial(Norvo::Material::CreateMaterial(*m_Material, 0), nullptr);
    // No UpdateBatches call comes before this, so emitting has to build the batches itself. Two
    // materials make two batches, and each becomes one intermediate renderer of the scene.
    GetCanvasManager()->EmitWorldCanvases();
    EXPECT_EQ(2, GetSceneIntermediateRenderers().GetCount());
    // Emptied so that the count of 0 further down shows that the camera canvas added nothing to
    // the scene's list.
    GetSceneIntermediateRenderers().Clear();

    Camera* camera = MakeCamera("camera");
    Canvas* cameraCanvas = MakeCanvas("cameraCanvas");
    cameraCanvas->SetRenderMode(kCanvasCameraMode);
    cameraCanvas->SetWorldCamera(camera);
    MakeRenderer("third", RectOf(*cameraCanvas));
    GetCanvasManager()->EmitCameraCanvases();
    EXPECT_EQ(1, GetCameraIntermediateRenderers(*camera).GetCount());
    EXPECT_EQ(0, GetSceneIntermediateRenderers().GetCount());
    // The lists are emptied before TearDown destroys the camera and the meshes.
    ResetIntermediateRenderers();
}

TEST_F(CanvasRendererTest, ARendererDestroyedBetweenFramesLeavesTheCanvasDrawable)
{
    MakeRenderer("first", nullptr);
    UI::CanvasRenderer* second = MakeRenderer("second", nullptr);
    m_Canvas->UpdateBatches();
    // The update above has already given this renderer an element, so the canvas must drop it and
    // not draw from a destroyed object.
    Norvo::DestroyGameObjectHierarchy(*second->GetGameObject());
    EXPECT_TRUE(m_Canvas->IsHierarchyDirty());
    EXPECT_TRUE(m_Canvas->UpdateBatches());
    EXPECT_EQ(1u, m_Canvas->GetRenderData().elements.size());
}

TEST_F(CanvasRendererTest, TheCanvasBoundsSpanItsBatchesAndNestedCanvasesUntilTheBatchesChange)
{
    EXPECT_EQ(Vector3f(0, 0, 0), m_Canvas->GetBounds().GetMax()) << "nothing drawn: zero bounds";
    UI::CanvasRenderer* quad = MakeRenderer("quad", nullptr);
    Canvas* nested = MakeCanvas("nested", RectOf(*m_Canvas));
    UI::CanvasRenderer* inner = MakeRenderer("inner", RectOf(*nested));
    // The quad is 10 units wide, so it now spans 30..40 in x. Together with the quad at 0..10 the
    // bounds run from 0 to 40.
    RectOf(*inner)->SetLocalPosition(Vector3f(30, 0, 0));
    m_Canvas->UpdateBatches();
    // The nested canvas has batches of its own and is updated by its own call.
    nested->UpdateBatches();

    AABB bounds = m_Canvas->GetBounds();
    EXPECT_FLOAT_EQ(0.0f, bounds.GetMin().x);
    EXPECT_FLOAT_EQ(40.0f, bounds.GetMax().x) << "the nested canvas's quad counts";
    EXPECT_FLOAT_EQ(10.0f, bounds.GetMax().y);
    EXPECT_FALSE(m_Canvas->AreBoundsStale());

    RectOf(*quad)->SetLocalPosition(Vector3f(-20, 0, 0));
    m_Canvas->UpdateBatches();
    // The update only marks the bounds as stale, and the next GetBounds works them out again. The
    // moved quad covers -20..-10, which gives -20..40 with the nested one.
    EXPECT_TRUE(m_Canvas->AreBoundsStale());
    bounds = m_Canvas->GetBounds();
    EXPECT_FLOAT_EQ(-20.0f, bounds.GetMin().x);
    EXPECT_FLOAT_EQ(40.0f, bounds.GetMax().x);
}
