// What a renderer draws beyond its own system (renderer-less children), and how a render-loop run of
// particle renderers becomes dynamic-buffer draws, against the recording device.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleChildSystems.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// A stopped system of n particles at position, lifetime 1, size 1, on a new game object.
ParticleSystem* MakeFilled(const char* name, size_t n, const Vector3f& position, bool withRenderer,
                           Transform* parent = nullptr)
{
    // The component names form a variadic list that ends at nullptr, so both calls need that last
    // argument.
    Norvo::GameObject* gameObject =
        withRenderer
            ? Norvo::CreateGameObjectUnchecked(name, "Transform", "ParticleSystem", "ParticleSystemRenderer", nullptr)
            : Norvo::CreateGameObjectUnchecked(name, "Transform", "ParticleSystem", nullptr);
    if (parent)
        gameObject->QueryComponent<Transform>()->SetParent(parent, false);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    // A system made in code brings a renderer; one read from a scene may have none.
    if (!withRenderer)
        DestroyObjectWithChecks(gameObject->QueryComponent<ParticleSystemRenderer>());
    // Stopping and clearing first leaves no emitted particle behind, so after Resize the vertex
    // counts expected in the tests follow from n alone.
    system->Stop();
    system->Clear(true);
    ParticleBuffer& buffer = system->GetParticles();
    buffer.Resize(n);
    // The fields are filled by hand. randomSeed is not among them, so a test that depends on a
    // seeded pick has to set it itself.
    std::fill(buffer.position.begin(), buffer.position.end(), position);
    std::fill(buffer.velocity.begin(), buffer.velocity.end(), Vector3f(0, 0, 0));
    std::fill(buffer.animatedVelocity.begin(), buffer.animatedVelocity.end(), Vector3f(0, 0, 0));
    std::fill(buffer.rotation.begin(), buffer.rotation.end(), 0.0f);
    std::fill(buffer.size.begin(), buffer.size.end(), 1.0f);
    std::fill(buffer.color.begin(), buffer.color.end(), ColorRGBA32(255, 255, 255, 255));
    // With lifetime equal to startLifetime the age is (1 - 1) / 1 = 0, so colours over life are
    // read at gradient time 0.
    std::fill(buffer.lifetime.begin(), buffer.lifetime.end(), 1.0f);
    std::fill(buffer.startLifetime.begin(), buffer.startLifetime.end(), 1.0f);
    return system;
}

// For systems made with withRenderer true; MakeFilled destroys the renderer of the others.
ParticleSystemRenderer* RendererOf(ParticleSystem* system)
{
    return system->GetGameObject()->QueryComponent<ParticleSystemRenderer>();
}

Transform* TransformOf(ParticleSystem* system)
{
    return system->GetGameObject()->QueryComponent<Transform>();
}

std::vector<std::string> Draws(const RecordingGfxDevice& device)
{
    std::vector<std::string> draws;
    // rfind with start position 0 can match only at the beginning of the string, which makes it a
    // starts-with test. Matching calls are kept whole and in order, so a test compares mode,
    // vertex count and sequence at once.
    for (const std::string& call : device.Calls())
        if (call.rfind("DrawLastChunk", 0) == 0)
            draws.push_back(call);
    return draws;
}

class ParticleRendererRunTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        device = &MakeRecordingGfxDeviceCurrent();
        channels.Bind(kShaderChannelVertex, 1);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the device globals go back before the base fixture takes its
        // own state down.
        ResetGfxDeviceGlobals();
        ParticleSystemTest::TearDown();
    }
    // Borrowed, not owned: SetUp points it at the current recording device and nothing here
    // deletes it.
    RecordingGfxDevice* device = nullptr;
    VertexChannelBindings channels;
};
} // namespace

TEST_F(ParticleRendererRunTest, ARendererDrawsItsRendererLessChildrenButNotThoseWithTheirOwn)
{
    // The hierarchy is Root(2) > Child(3) > Grandchild(4), and beside Child, Root > Own(5) >
    // UnderOwn(6). Only Root and Own keep a renderer.
    ParticleSystem* root = MakeFilled("Root", 2, Vector3f(0, 0, 0), true);
    ParticleSystem* child = MakeFilled("Child", 3, Vector3f(1, 0, 0), false, TransformOf(root));
    ParticleSystem* grandchild = MakeFilled("Grandchild", 4, Vector3f(0, 0, 0), false, TransformOf(child));
    ParticleSystem* own = MakeFilled("Own", 5, Vector3f(0, 0, 0), true, TransformOf(root));
    MakeFilled("UnderOwn", 6, Vector3f(0, 0, 0), false, TransformOf(own));
    // The count includes the system's own particles and goes down through renderer-less levels. It
    // stops at a child with a renderer, so Own and everything below it belong to Own's 11 and not
    // to Root's 9.
    EXPECT_EQ(CountChildParticles(*root), 2u + 3 + 4);
    EXPECT_EQ(CountChildParticles(*own), 5u + 6);

    // The child simulates in its own space, 10 along x; its colour module tints only its particles.
    TransformOf(child)->SetLocalPosition(Vector3f(10, 0, 0));
    child->GetColorModule().enabled = true;
    child->GetColorModule().gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    // Its parent now sits at x = 10, so applying the transform by mistake would move these
    // particles from 0 to 10.
    grandchild->GetSettings().moveWithTransform = false;
    ParticleBuffer merged;
    ParticleRenderData data;
    // Parents come before their children in the merged buffer: root at 0 to 1, child at 2 to 4,
    // grandchild at 5 to 8. The checks below read the first particle of each block.
    MergeChildParticles(*root, CountChildParticles(*root), merged, data, false, false);
    ASSERT_EQ(merged.Count(), 9u);
    EXPECT_FLOAT_EQ(merged.position[0].x, 0);
    EXPECT_FLOAT_EQ(merged.position[2].x, 11) << "the child's local particle moved into world space";
    EXPECT_FLOAT_EQ(merged.position[5].x, 0) << "a world-space grandchild stays where it is";
    EXPECT_EQ(data.colors[0].g, 255);
    EXPECT_EQ(data.colors[2].g, 0);
    EXPECT_EQ(data.colors[5].g, 255);
    EXPECT_TRUE(data.sheetIndices.empty());
    EXPECT_EQ(child->GetParticles().position[0].x, 1) << "the child's own buffer is untouched";

    // Drawn on its own, the root's renderer writes all nine as one chunk of quads.
    RendererOf(root)->Render(0, channels);
    // 9 particles × 4 corners = 36 vertices; the 11 particles under Own are absent.
    EXPECT_EQ(Draws(*device), (std::vector<std::string>{"DrawLastChunk(mode 2, 36 vertices, 0 indices)"}));
}

TEST_F(ParticleRendererRunTest, ARunSharesChunksWhileItsParticlesFitOne)
{
    ParticleSystem* a = MakeFilled("A", 3000, Vector3f(0, 0, -5), true);
    ParticleSystem* b = MakeFilled("B", 3000, Vector3f(0, 0, -5), true);
    ParticleSystem* c = MakeFilled("C", 6000, Vector3f(0, 0, -5), true);
    ParticleSystem* d = MakeFilled("D", 100, Vector3f(0, 0, -5), true);
    ParticleSystem* e = MakeFilled("E", 200, Vector3f(0, 0, -5), true);
    ParticleSystemRenderer* run[] = {RendererOf(a), RendererOf(b), RendererOf(c), RendererOf(d), RendererOf(e)};
    ParticleSystemRenderer::DrawRendererRun(run, 5, channels);
    // The largest draw, 21332 vertices, is 5333 particles of 4 corners. A and B together are 6000,
    // so each gets its own 12000. C alone exceeds the limit and is split into 5333 + 667
    // particles. D does not join C's remainder of 667, although it would fit, but shares a chunk
    // with E: (100 + 200) × 4 = 1200.
    EXPECT_EQ(Draws(*device), (std::vector<std::string>{"DrawLastChunk(mode 2, 12000 vertices, 0 indices)",
                                                        "DrawLastChunk(mode 2, 12000 vertices, 0 indices)",
                                                        "DrawLastChunk(mode 2, 21332 vertices, 0 indices)",
                                                        "DrawLastChunk(mode 2, 2668 vertices, 0 indices)",
                                                        "DrawLastChunk(mode 2, 1200 vertices, 0 indices)"}));
}

TEST_F(ParticleRendererRunTest, AMeshModeRendererInARunDrawsAloneWithoutAMesh)
{
    ParticleSystem* a = MakeFilled("A", 10, Vector3f(0, 0, -5), true);
    ParticleSystem* meshes = MakeFilled("Meshes", 10, Vector3f(0, 0, -5), true);
    ParticleSystem* b = MakeFilled("B", 20, Vector3f(0, 0, -5), true);
    RendererOf(meshes)->m_RenderMode = kRenderModeMesh; // no mesh cached: draws nothing
    // The mesh renderer stands in the middle on purpose: the billboards on either side of it must
    // not be joined across it.
    ParticleSystemRenderer* run[] = {RendererOf(a), RendererOf(meshes), RendererOf(b)};
    ParticleSystemRenderer::DrawRendererRun(run, 3, channels);
    // A and B have 30 particles between them and would fit one chunk of 120 vertices. Two draws of
    // 40 and 80 show that the mesh renderer ended the first batch even though it drew nothing.
    EXPECT_EQ(Draws(*device), (std::vector<std::string>{"DrawLastChunk(mode 2, 40 vertices, 0 indices)",
                                                        "DrawLastChunk(mode 2, 80 vertices, 0 indices)"}));
}
