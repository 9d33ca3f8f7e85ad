// The quads written for each render mode into a CPU chunk: corners, uvs, normals, the size limit
// and the sheet frames, with an identity view unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometry.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

namespace
{
constexpr float kTolerance = 1e-4f;

void ExpectVector(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Holds particles and the render arrays next to them, turns them into quads and hands back the
// vertices. The camera looks down the negative z axis, so a particle at z = -5 is 5 deep.
class ParticleGeometry : public ::testing::Test
{
  protected:
    // One particle at position, size, no rotation, white.
    size_t Add(const Vector3f& position, float size, const Vector3f& velocity = Vector3f(0, 0, 0))
    {
        const size_t i = buffer.Count();
        buffer.Resize(i + 1);
        buffer.position[i] = position;
        buffer.velocity[i] = velocity;
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.rotation[i] = 0;
        buffer.size[i] = size;
        buffer.color[i] = ColorRGBA32(255, 255, 255, 255);
        // Lifetime and start lifetime are equal, so the particle is at age 0 unless a test changes
        // it.
        buffer.lifetime[i] = buffer.startLifetime[i] = 1;
        buffer.randomSeed[i] = uint32_t(i);
        // Sizes and colours are read from these arrays and not from the buffer, so they must stay
        // index for index in step with it.
        sizes.push_back(size);
        colors.push_back(buffer.color[i]);
        return i;
    }
    // A perspective camera whose view is 1 wide per unit of depth; no size limit unless asked.
    std::vector<ParticleQuadVertex> Generate(const ParticleRendererSettings& settings,
                                             const Matrix4x4f& view = Matrix4x4f(), bool orthographic = false,
                                             int tilesX = 1, int tilesY = 1)
    {
        ParticleCameraInfo camera;
        camera.orthographic = orthographic;
        camera.farViewportWidth = 100;
        camera.farClip = 100;
        // Has to run before the geometry is generated, which reads the constants filled in here.
        // Adding a value to sheet is what switches sheet animation on.
        ComputeParticleRenderConstants(settings, view, Matrix4x4f(), camera, tilesX, tilesY, !sheet.empty(), constants);
        ParticleRenderArrays arrays;
        arrays.colors = colors.data();
        arrays.sizes = sizes.data();
        arrays.sheetIndices = sheet.empty() ? nullptr : sheet.data();
        // Four vertices per particle, so particle i owns vertices 4i to 4i + 3 and v[4] belongs to
        // the second one.
        std::vector<ParticleQuadVertex> vertices(buffer.Count() * 4);
        GenerateParticleGeometry(constants, buffer, arrays, 0, buffer.Count(), vertices.data());
        return vertices;
    }
    // The default limit is so large that it does not affect the sizes used here.
    static ParticleRendererSettings Mode(int mode, float maxParticleSize = 1000)
    {
        ParticleRendererSettings settings;
        settings.renderMode = mode;
        settings.maxParticleSize = maxParticleSize;
        return settings;
    }

    ParticleBuffer buffer;
    std::vector<float> sizes;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sheet;
    ParticleRenderConstants constants;
};
} // namespace

TEST_F(ParticleGeometry, BillboardCornersRunClockwiseFromTopLeftWithTheWholeTexture)
{
    Add(Vector3f(0, 0, -5), 2);
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard));
    // Size is the full width, so size 2 puts the corners 1 away from the centre. The v coordinate
    // is 1 at the top.
    const Vector3f corners[] = {{-1, 1, -5}, {1, 1, -5}, {1, -1, -5}, {-1, -1, -5}};
    const float uvs[][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        ExpectVector(v[k].position, corners[k]);
        EXPECT_FLOAT_EQ(v[k].uv.x, uvs[k][0]);
        EXPECT_FLOAT_EQ(v[k].uv.y, uvs[k][1]);
        EXPECT_EQ(v[k].color.GetUInt32(), ColorRGBA32(255, 255, 255, 255).GetUInt32());
    }
}

TEST_F(ParticleGeometry, OrientedQuadsOfSizeTwoHaveSidesOfRootTwo)
{
    for (int mode : {kRenderModeHorizontal, kRenderModeVertical})
    {
        // All three are emptied together; clearing only the buffer would leave old sizes and
        // colours at the indices of the new particle.
        buffer.Clear();
        sizes.clear();
        colors.clear();
        Add(Vector3f(0, 0, -5), 2);
        const std::vector<ParticleQuadVertex> v = Generate(Mode(mode));
        // The size is the diagonal of these quads, and a square with diagonal 2 has sides of
        // 1.41421. The modulo closes the loop with the side from corner 3 back to 0.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(Magnitude(v[(k + 1) % 4].position - v[k].position), 1.41421f, kTolerance) << mode;
    }
}

TEST_F(ParticleGeometry, HorizontalQuadsLieFlatInTheWorld)
{
    Add(Vector3f(0, 0, -5), 2);
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeHorizontal));
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(v[k].position.y, 0, kTolerance); // the world y axis is the view's y with an identity view
}

TEST_F(ParticleGeometry, SizeLimitCapsWidthAtAShareOfTheViewAtThatDepth)
{
    Add(Vector3f(0, 0, -4), 10); // the view is 4 wide at depth 4
    Add(Vector3f(0, 0, -40), 10);
    // Half of the 4 wide view allows 2. At depth 40 the limit is 0.5 × 40 = 20, which leaves the
    // particle at its own 10.
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard, 0.5f));
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 2, kTolerance);
    EXPECT_NEAR(v[5].position.x - v[4].position.x, 10, kTolerance); // 20 allowed, its own 10 kept
}

TEST_F(ParticleGeometry, OrthographicSizeLimitIsTheSameAtEveryDepth)
{
    Add(Vector3f(0, 0, -4), 100);
    Add(Vector3f(0, 0, -40), 100);
    // An orthographic view is 100 wide at any depth, so both are cut to 0.5 × 100 = 50.
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard, 0.5f), Matrix4x4f(), true);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 50, kTolerance);
    EXPECT_NEAR(v[5].position.x - v[4].position.x, 50, kTolerance);
}

TEST_F(ParticleGeometry, NegativeMaximumSizeFromScriptsDrawsNothingInsteadOfInvertedQuads)
{
    Add(Vector3f(0, 0, -4), 1);
    // The limit is held at 0 or above. Used as it is, -1 would give a negative width and swap left
    // and right.
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard, -1));
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 0, kTolerance);
}

TEST_F(ParticleGeometry, NormalsFaceTheCameraOrPointOutwards)
{
    Add(Vector3f(0, 0, -5), 2);
    ParticleRendererSettings settings = Mode(kRenderModeBillboard);
    // At 1 all four normals point straight at the camera, and at 0 each points from the centre to
    // its corner within the quad's plane. Both are of unit length.
    settings.normalDirection = 1;
    std::vector<ParticleQuadVertex> v = Generate(settings);
    for (int k = 0; k < 4; ++k)
        ExpectVector(v[k].normal, Vector3f(0, 0, 1));
    settings.normalDirection = 0;
    v = Generate(settings);
    ExpectVector(v[0].normal, Vector3f(-0.70710677f, 0.70710677f, 0)); // the top-left corner's direction
    ExpectVector(v[2].normal, Vector3f(0.70710677f, -0.70710677f, 0));
}

TEST_F(ParticleGeometry, StretchedParticleMovingWithTheCameraCollapses)
{
    Add(Vector3f(0, 0, -5), 1, Vector3f(3, 0, 0));
    ParticleRendererSettings settings = Mode(kRenderModeStretched);
    settings.cameraVelocityScale = 1;
    settings.velocityScale = 1;
    // The camera is set up by hand because the one in Generate has no velocity.
    ParticleCameraInfo camera;
    camera.farViewportWidth = camera.farClip = 100;
    // The same velocity as the particle's, so with a camera scale of 1 their difference is zero
    // and no length is left.
    camera.velocity = Vector3f(3, 0, 0);
    ComputeParticleRenderConstants(settings, Matrix4x4f(), Matrix4x4f(), camera, 1, 1, false, constants);
    ParticleRenderArrays arrays{colors.data(), sizes.data(), nullptr};
    std::vector<ParticleQuadVertex> v(4);
    GenerateParticleGeometry(constants, buffer, arrays, 0, 1, v.data());
    ExpectVector(v[0].position, v[1].position); // head and tail meet
    ExpectVector(v[3].position, v[2].position);
}

TEST_F(ParticleGeometry, StretchedParticleTrailsBehindItsVelocity)
{
    Add(Vector3f(0, 0, -5), 1, Vector3f(2, 0, 0));
    ParticleRendererSettings settings = Mode(kRenderModeStretched);
    settings.velocityScale = 0.5f; // stretch = 2 × (0.5 + 2 × 1 / 2) = 3
    const std::vector<ParticleQuadVertex> v = Generate(settings);
    // The long side runs from vertex 1 to vertex 0 along +x, the direction of travel, with vertex
    // 0 at the head.
    EXPECT_NEAR(v[0].position.x - v[1].position.x, 3, kTolerance);
    // Stretching changes only the length; the width stays at the size of 1.
    EXPECT_NEAR(Magnitude(v[0].position - v[3].position), 1, kTolerance);
}

TEST_F(ParticleGeometry, SheetFrameAndNextFrameWithBlend)
{
    Add(Vector3f(0, 0, -5), 1);
    // 0.3 × 8 frames = 2.4, so frame 2 is shown and blended by 0.4 into frame 3.
    sheet.push_back(0.3f); // 4 × 2: frame 2.4
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard), Matrix4x4f(), false, 4, 2);
    // Frame 2 is the third of four columns, from 0.5 to 0.75 across. It is in the top row, so it
    // spans 0.5 to 1 upwards.
    EXPECT_NEAR(v[0].uv.x, 0.5f, kTolerance);
    EXPECT_NEAR(v[1].uv.x, 0.75f, kTolerance);
    EXPECT_NEAR(v[2].uv.y, 0.5f, kTolerance);
    EXPECT_NEAR(v[0].uv.y, 1.0f, kTolerance);
    // The tangent carries the corner's uv in the next frame in x and y and the blend share in z.
    EXPECT_NEAR(v[0].tangent.x, 0.75f, kTolerance); // frame 3 next
    EXPECT_NEAR(v[0].tangent.z, 0.4f, kTolerance);
}

TEST_F(ParticleGeometry, TheNextFrameWrapsToTheNextRowAndPastTheSheet)
{
    // 4 x 2: index 0.45 is frame 3, the end of the top row; 0.99 is frame 7, the last.
    Add(Vector3f(0, 0, -5), 1);
    // Both particles share a position because only their uvs are compared.
    Add(Vector3f(0, 0, -5), 1);
    // 0.45 × 8 = 3.6 and 0.99 × 8 = 7.92, and the whole part picks the frame.
    sheet.push_back(0.45f);
    sheet.push_back(0.99f);
    const std::vector<ParticleQuadVertex> v = Generate(Mode(kRenderModeBillboard), Matrix4x4f(), false, 4, 2);
    EXPECT_NEAR(v[3].tangent.x, 0.0f, kTolerance); // frame 4: first column, lower row
    EXPECT_NEAR(v[3].tangent.y, 0.0f, kTolerance);
    EXPECT_NEAR(v[0].tangent.y, 0.5f, kTolerance);
    EXPECT_NEAR(v[4].uv.x, 0.75f, kTolerance); // frame 7
    EXPECT_NEAR(v[7].uv.y, 0.0f, kTolerance);
    EXPECT_NEAR(v[7].tangent.x, 0.0f, kTolerance); // frame 8 lies below the sheet
    EXPECT_NEAR(v[7].tangent.y, -0.5f, kTolerance);
    EXPECT_NEAR(v[4].tangent.y, 0.0f, kTolerance);
}

TEST(ParticleSheetRect, PastTheLastFrameLeavesTheTexture)
{
    // Frame 8 is one past the last of 4 × 2. It falls in column 0 of a third row, whose lower edge
    // is 1 - 3 × 0.5 = -0.5, so it is not wrapped back to frame 0.
    const Vector4f last = ParticleSheetRect(8, 4, 2);
    EXPECT_FLOAT_EQ(last.x, 0);
    EXPECT_FLOAT_EQ(last.y, -0.5f);
}

TEST_F(ParticleGeometry, SortByDistanceLeavesTheBufferFarthestFirst)
{
    // The sizes 1, 2 and 3 act as labels that show which particle ended up where.
    Add(Vector3f(0, 0, -2), 1);
    Add(Vector3f(0, 0, -9), 2);
    Add(Vector3f(0, 0, -5), 3);
    SortParticles(buffer, kSortModeByDistance, Matrix4x4f(), nullptr);
    EXPECT_FLOAT_EQ(buffer.position[0].z, -9);
    EXPECT_FLOAT_EQ(buffer.position[1].z, -5);
    EXPECT_FLOAT_EQ(buffer.position[2].z, -2);
    EXPECT_FLOAT_EQ(buffer.size[0], 2); // every array moves with the particle
    EXPECT_FLOAT_EQ(buffer.size[2], 1);
}

TEST_F(ParticleGeometry, SortByAgeBothWays)
{
    for (float age : {0.5f, 0.1f, 0.9f})
    {
        // The age doubles as the size, so the size tells after sorting which particle it is.
        const size_t i = Add(Vector3f(0, 0, -1), age);
        // The start lifetime is 1, so the time left is 1 minus the age.
        buffer.lifetime[i] = 1 - age;
    }
    SortParticles(buffer, kSortModeYoungestFirst, Matrix4x4f(), nullptr);
    EXPECT_FLOAT_EQ(buffer.size[0], 0.1f);
    EXPECT_FLOAT_EQ(buffer.size[2], 0.9f);
    // Sorts the result of the first sort, so the order has to be fully reversed.
    SortParticles(buffer, kSortModeOldestFirst, Matrix4x4f(), nullptr);
    EXPECT_FLOAT_EQ(buffer.size[0], 0.9f);
    EXPECT_FLOAT_EQ(buffer.size[2], 0.1f);
}
