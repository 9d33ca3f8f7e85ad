/*
 * Drives a SplatDatabase through its setters and checks the alphamaps and the blended base map it
 * makes, byte by byte. Small source textures go in as layers, weights are painted over them, and
 * the results come back through GetAlphamaps or straight from the base map's pixel data. Setting
 * the layers brings the base map up to date by itself, while painting weights only marks it dirty,
 * so tests that paint ask for a recalculation before they read. Layers have to be set before
 * weights are painted, because the weight arrays hold one float per layer for each texel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/SplatDatabase.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "TerrainTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A readable 4 x 4 texture of one colour.
Texture2D& SolidTexture(ColorRGBA32 color)
{
    // Nothing here frees the texture. Layers refer to it by instance ID, so it has to stay alive
    // for as long as a database uses it.
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    // 16 pixels are the 4 x 4 of level 0, and the count handed to SetPixels32 has to agree with
    // that.
    std::vector<ColorRGBA32> pixels(16, color);
    texture->SetPixels32(0, pixels.data(), 16);
    // Apply comes after the pixels are written, so that the smaller mip levels are made from them.
    texture->Apply(true, false);
    return *texture;
}

// A readable texture whose texel (x, y) has red 60 x (x mod 4) and green 60 x (y mod 4), or, with a
// cell size, a checkerboard of black and white squares of that many texels (mip levels whose texels
// cover a whole black and white pair average to grey, finer ones stay black or white).
Texture2D& PatternTexture(int side, int cell = 0)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(side, side, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    std::vector<ColorRGBA32> pixels(size_t(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // A cell of 0 stops at the && and so never reaches the divisions by it. With a cell of
            // 2, texel (2, 0) gives 1 + 0, which is odd and white, and texel (2, 2) gives 1 + 1,
            // which is even and black.
            const uint8_t square = cell && (x / cell + y / cell) % 2 ? 255 : 0;
            // The largest shade is 60 x 3 = 180, so the cast to a byte loses nothing, and
            // neighbouring texels differ by 60, far more than rounding could hide.
            pixels[size_t(y) * side + x] = cell ? ColorRGBA32(square, square, square, 255)
                                                : ColorRGBA32(uint8_t(60 * (x % 4)), uint8_t(60 * (y % 4)), 0, 255);
        }
    texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    texture->Apply(true, false);
    return *texture;
}

// Makes one layer per texture in the given order and leaves the other fields, such as the tile
// size, at their defaults. A null entry becomes instance ID 0, a reference to nothing, which is
// how a test asks for a layer without a texture.
std::vector<SplatPrototype> Layers(const std::vector<Texture2D*>& textures)
{
    std::vector<SplatPrototype> layers(textures.size());
    for (size_t i = 0; i < textures.size(); ++i)
        layers[i].texture.SetInstanceID(textures[i] ? textures[i]->GetInstanceID() : 0);
    return layers;
}

// Reads one pixel of the base map from its raw bytes: four per pixel, in the order red, green,
// blue, alpha, row after row. In a map 16 wide, pixel (5, 5) starts at byte (5 x 16 + 5) x 4 =
// 340. Coordinates are not checked, so callers keep them below the map's size.
ColorRGBA32 BasePixel(const SplatDatabase& splats, int x, int y)
{
    const Texture2D* map = splats.GetBasemap();
    const uint8_t* p = map->GetRawImageData() + (static_cast<size_t>(y) * map->GetDataWidth() + x) * 4;
    return ColorRGBA32(p[0], p[1], p[2], p[3]);
}
} // namespace

// Fixture whose terrain data is made on first use. GoogleTest builds a new fixture object for each
// test, so no layers or weights carry over from one test to the next.
class SplatDatabases : public TerrainTest
{
  protected:
    // The first call makes the data and sets both resolutions to 16; later calls return the same
    // database untouched. With equal sizes one alphamap texel lies under one base map pixel, 4 m
    // wide on the 64 m terrain, so a 16 x 16 array of weights covers the whole base map.
    SplatDatabase& Splats()
    {
        if (!m_Data)
        {
            m_Data = &MakeData(33, Vector3f(64, 10, 64));
            m_Data->GetSplatDatabase().SetAlphamapResolution(16);
            m_Data->GetSplatDatabase().SetBaseMapResolution(16);
        }
        return m_Data->GetSplatDatabase();
    }
    // Null until Splats() runs. This class only borrows the object and does not delete it.
    TerrainData* m_Data = nullptr;
};

// With no layers there is nothing to blend, so the map is plain white with alpha 255, whereas a
// blended map has alpha 0. The steps of 5 visit 0, 5, 10 and 15, which takes in all four corners.
TEST_F(SplatDatabases, NoLayersGiveAnOpaqueWhiteBaseMapAndNoAlphamaps)
{
    SplatDatabase& splats = Splats();
    splats.SetSplatPrototypes({});
    EXPECT_EQ(splats.GetAlphaTextureCount(), 0);
    ASSERT_NE(splats.GetBasemap(), nullptr);
    EXPECT_NE(splats.GetBasemap()->GetInstanceID(), 0);
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 5)
            EXPECT_EQ(BasePixel(splats, x, y), ColorRGBA32(255, 255, 255, 255));
}

// One alphamap holds the weights of four layers, so five layers need a second one for the last.
TEST_F(SplatDatabases, FiveLayersMakeTwoNamedAlphamapsWithTheFirstLayerFull)
{
    SplatDatabase& splats = Splats();
    Texture2D& t = SolidTexture(ColorRGBA32(10, 20, 30, 255));
    splats.SetSplatPrototypes(Layers({&t, &t, &t, &t, &t}));
    ASSERT_EQ(splats.GetAlphaTextureCount(), 2);
    EXPECT_STREQ(splats.GetAlphaTexture(0)->GetName(), "SplatAlpha 0");
    EXPECT_STREQ(splats.GetAlphaTexture(1)->GetName(), "SplatAlpha 1");
    EXPECT_EQ(splats.GetAlphaTexture(0)->GetTextureFormat(), kTexFormatARGB32);

    // Filling with -1, which is no valid weight, exposes an entry that GetAlphamaps leaves
    // unwritten. The array runs texel by texel with the five layers side by side, so texel p
    // starts at p x 5.
    std::vector<float> weights(3 * 2 * 5, -1);
    splats.GetAlphamaps(4, 7, 3, 2, weights.data());
    for (size_t p = 0; p < 6; ++p)
        for (size_t layer = 0; layer < 5; ++layer)
            EXPECT_FLOAT_EQ(weights[p * 5 + layer], layer == 0 ? 1.0f : 0.0f) << p << " " << layer;

    // The ID has to be fetched while the second alphamap still exists. Looking it up after the cut
    // to four layers shows that the texture was destroyed, not merely taken off the list.
    const int second = splats.GetAlphaTextures()[1].GetInstanceID();
    splats.SetSplatPrototypes(Layers({&t, &t, &t, &t}));
    EXPECT_EQ(splats.GetAlphaTextureCount(), 1);
    EXPECT_EQ(Object::IDToPointer(second), nullptr);
}

TEST_F(SplatDatabases, ResolutionsAreClampedAndResettingDiscardsThePaintedWeights)
{
    SplatDatabase& splats = Splats();
    Texture2D& t = SolidTexture(ColorRGBA32(10, 20, 30, 255));
    splats.SetSplatPrototypes(Layers({&t, &t}));
    // All the weight goes to the second layer, the opposite of the starting state, so reading 1
    // and 0 later proves that the painting is gone.
    const float painted[2] = {0.0f, 1.0f};
    splats.SetAlphamaps(3, 3, 1, 1, painted);
    struct Case
    {
        int asked, stored;
    };
    // Asking for 8 stores 16, the size already in use, and still the painted weights are
    // discarded. 5000 is cut to 2048, and 40 is kept although it is no power of two.
    for (const Case c : {Case{8, 16}, Case{5000, 2048}, Case{40, 40}})
    {
        splats.SetAlphamapResolution(c.asked);
        EXPECT_EQ(splats.GetAlphamapResolution(), c.stored);
        EXPECT_EQ(splats.GetAlphaTexture(0)->GetDataWidth(), c.stored);
        float weights[2] = {-1, -1};
        splats.GetAlphamaps(3, 3, 1, 1, weights);
        EXPECT_FLOAT_EQ(weights[0], 1.0f);
        EXPECT_FLOAT_EQ(weights[1], 0.0f);
        if (c.stored == 2048)
            splats.SetAlphamapResolution(16); // keep the remaining cases small
    }
    // The base map has the same limits, 16 and 2048, checked with one value below and one above.
    splats.SetBaseMapResolution(3);
    EXPECT_EQ(splats.GetBaseMapResolution(), 16);
    splats.SetBaseMapResolution(9000);
    EXPECT_EQ(splats.GetBaseMapResolution(), 2048);
}

TEST_F(SplatDatabases, AlphamapsLeftWithoutTheirLayersAreReadAsNothing)
{
    // A file may keep its alphamaps while it lists fewer layers than they hold, none at all included:
    // their weights have nowhere to go, and the base map is the one of the layers listed.
    SplatDatabase& splats = Splats();
    Texture2D& t = SolidTexture(ColorRGBA32(10, 20, 30, 255));
    splats.SetSplatPrototypes(Layers({&t, &t, &t, &t, &t}));
    ASSERT_EQ(splats.GetAlphaTextureCount(), 2);
    // Clearing the list directly goes round SetSplatPrototypes, which would have dropped the
    // alphamaps along with the layers. Two alphamaps now stand beside an empty layer list.
    splats.GetSplatPrototypes().clear();
    splats.RecalculateBasemap(false);
    EXPECT_EQ(BasePixel(splats, 3, 3), ColorRGBA32(255, 255, 255, 255));
}

TEST_F(SplatDatabases, AFirstAlphamapOfAnotherSizeCorrectsTheSettingWithAWarning)
{
    SplatDatabase& splats = Splats();
    Texture2D& t = SolidTexture(ColorRGBA32(10, 20, 30, 255));
    // The setting has to come first, so that the alphamap is created at 512. Resizing the texture
    // itself to 256 then leaves the setting behind, and the recalculation settles the mismatch in
    // favour of the texture.
    splats.SetAlphamapResolution(512);
    splats.SetSplatPrototypes(Layers({&t}));
    splats.GetAlphaTexture(0)->ResizeWithFormat(256, 256, kTexFormatARGB32, true);
    LogCapture log;
    splats.RecalculateBasemap(false);
    EXPECT_TRUE(log.Contains("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: please "
                             "resave the terrain asset."));
    EXPECT_EQ(splats.GetAlphamapResolution(), 256);
}

TEST_F(SplatDatabases, AnEmptyRectangleReadsNothing)
{
    SplatDatabase& splats = Splats();
    Texture2D& t = SolidTexture(ColorRGBA32(10, 20, 30, 255));
    splats.SetSplatPrototypes(Layers({&t}));
    // One float is enough room, since a rectangle of 0 x 4 or 4 x 0 has no texels to write. Any
    // write would replace the -1, and the empty log shows that such a request is not treated as an
    // error.
    float untouched = -1;
    LogCapture log;
    splats.GetAlphamaps(0, 0, 0, 4, &untouched);
    splats.GetAlphamaps(0, 0, 4, 0, &untouched);
    EXPECT_EQ(untouched, -1);
    EXPECT_EQ(log.Count(), 0u);
}

// Expected bytes: per channel (texel x weight) >> 8, summed, alpha 0.
TEST_F(SplatDatabases, BaseMapsBlendTheLayersByTheirWeights)
{
    SplatDatabase& splats = Splats();
    Texture2D& a = SolidTexture(ColorRGBA32(200, 100, 50, 255));
    Texture2D& b = SolidTexture(ColorRGBA32(40, 80, 120, 255));
    splats.SetSplatPrototypes(Layers({&a}));
    // A full weight is 255, not 256, so each channel comes out slightly darker: (200 x 255) >> 8 =
    // 199, and likewise 100 gives 99 and 50 gives 49.
    EXPECT_EQ(BasePixel(splats, 0, 0), ColorRGBA32(199, 99, 49, 0));
    EXPECT_EQ(BasePixel(splats, 15, 15), ColorRGBA32(199, 99, 49, 0));

    splats.SetSplatPrototypes(Layers({&a, &b}));
    std::vector<float> split(16 * 16 * 2);
    // The weights are written as 128 and 127 parts of 255, so that they land on exact bytes and
    // add up to a full weight.
    for (size_t p = 0; p < 256; ++p)
        split[p * 2] = 128 / 255.0f, split[p * 2 + 1] = 127 / 255.0f;
    splats.SetAlphamaps(0, 0, 16, 16, split.data());
    // SetAlphamaps leaves the base map stale and only raises the dirty flag. The first
    // RecalculateBasemapIfDirty does the work and returns true; the second finds the flag cleared
    // and returns false.
    EXPECT_TRUE(splats.IsBaseMapDirty());
    EXPECT_TRUE(splats.RecalculateBasemapIfDirty());
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());
    // Red, for example, is (200 x 128) >> 8 = 100 from the first layer plus (40 x 127) >> 8 = 19
    // from the second. Each layer is shifted down before the sum, so the order of these steps
    // matters to the last digit.
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3)
            EXPECT_EQ(BasePixel(splats, x, y), ColorRGBA32(100 + 19, 50 + 39, 25 + 59, 0)) << x << "," << y;
}

// Layers 0-3 in the red, green, blue and alpha of the first alphamap, layer 4 in the red of the second.
// A 64 m terrain, a base map of 16 pixels and one layer of full weight: pixel (x, y) shows the texel
// the 16.16 sampler reaches from the half step, scaled by (t x 255) >> 8.
TEST_F(SplatDatabases, TheSamplerTilesAndOffsetsTheLayerTexture)
{
    SplatDatabase& splats = Splats();
    Texture2D& pattern = PatternTexture(4);
    // Texel 1 gives (60 x 255) >> 8 = 59 and texel 3 gives 179, so the byte read tells which texel
    // was sampled.
    const auto shade = [](int texel) { return uint8_t((60 * texel * 255) >> 8); };
    // A pixel is 4 m wide and sampled at its middle. With a 64 m tile a texel is 16 m, so pixel 5,
    // at 22 m, shows texel 1 and pixel 13, at 54 m, shows texel 3. With a 16 m tile a texel is 4
    // m, and pixel 13 wraps to 13 mod 4 = 1. The last case has 8 m texels along X and 16 m along
    // Y, so the same pixel number, at 14 m, gives texel 1 and texel 0.
    const struct
    {
        const char* what;
        Vector2f tileSize, tileOffset;
        int x, y, texelX, texelY;
    } cases[] = {
        {"one tile: four pixels a texel", Vector2f(64, 64), Vector2f(0, 0), 5, 13, 1, 3},
        {"one tile, its first column", Vector2f(64, 64), Vector2f(0, 0), 3, 0, 0, 0},
        {"four tiles: a texel a pixel", Vector2f(16, 16), Vector2f(0, 0), 6, 9, 2, 1},
        {"four tiles wrap", Vector2f(16, 16), Vector2f(0, 0), 13, 15, 1, 3},
        {"a quarter tile's offset moves one texel", Vector2f(64, 64), Vector2f(16, 0), 0, 0, 1, 0},
        {"wide tiles along X only", Vector2f(32, 64), Vector2f(0, 0), 3, 3, 1, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<SplatPrototype> layers = Layers({&pattern});
        layers[0].tileSize = c.tileSize;
        layers[0].tileOffset = c.tileOffset;
        splats.SetSplatPrototypes(layers);
        EXPECT_EQ(BasePixel(splats, c.x, c.y), ColorRGBA32(shade(c.texelX), shade(c.texelY), 0, 0)) << c.what;
    }
}

// 64 x 64 texels over 16 x 16 pixels in one tile: 16 texels a pixel, so mip 2 (0.5 x log2 16), whose
// texels are 4 x 4 of the first level: squares of 2 texels are grey there, squares of 4 stay sharp.
// A tile four times the terrain gives one texel a pixel and mip 0, where even 1-texel squares stay.
TEST_F(SplatDatabases, TheSamplerReadsTheMipLevelOfItsTexelsPerPixel)
{
    SplatDatabase& splats = Splats();
    const struct
    {
        int cell;
        float tileSize;
        bool grey;
    } cases[] = {{1, 64, true}, {2, 64, true}, {4, 64, false}, {1, 256, false}};
    for (const auto& c : cases)
    {
        std::vector<SplatPrototype> layers = Layers({&PatternTexture(64, c.cell)});
        layers[0].tileSize = Vector2f(c.tileSize, c.tileSize);
        splats.SetSplatPrototypes(layers);
        for (int x : {3, 4, 11})
        {
            // The squares are black, white or grey, so red alone stands for all three channels.
            const int red = BasePixel(splats, x, 7).r;
            // Grey is about half of 255, slightly lowered by the full weight's shift, hence the
            // tolerance of 2. Sharp squares read 0 or (255 x 255) >> 8 = 254, well clear of both
            // limits.
            if (c.grey)
                EXPECT_NEAR(red, 127, 2) << "squares of " << c.cell << ", pixel " << x;
            else
                EXPECT_TRUE(red < 3 || red > 250) << "squares of " << c.cell << ", pixel " << x << ": " << red;
        }
    }
}

TEST_F(SplatDatabases, EachLayerTakesItsWeightFromItsOwnChannel)
{
    SplatDatabase& splats = Splats();
    Texture2D& red = SolidTexture(ColorRGBA32(255, 0, 0, 255));
    Texture2D& green = SolidTexture(ColorRGBA32(0, 255, 0, 255));
    Texture2D& blue = SolidTexture(ColorRGBA32(0, 0, 255, 255));
    Texture2D& white = SolidTexture(ColorRGBA32(255, 255, 255, 255));
    Texture2D& grey = SolidTexture(ColorRGBA32(100, 100, 100, 255));
    // The grey fifth layer has its weight in the second alphamap. If that map were skipped, red
    // would come out as 92 instead of 107.
    splats.SetSplatPrototypes(Layers({&red, &green, &blue, &white, &grey}));
    // These weights add up to 384 / 255, more than one, and the expected bytes show that they are
    // used as painted and not scaled back to a sum of one.
    const float weights[5] = {64 / 255.0f, 100 / 255.0f, 150 / 255.0f, 30 / 255.0f, 40 / 255.0f};
    std::vector<float> painted(16 * 16 * 5);
    for (size_t i = 0; i < painted.size(); ++i)
        painted[i] = weights[i % 5];
    splats.SetAlphamaps(0, 0, 16, 16, painted.data());
    splats.RecalculateBasemap(true);
    // red 63 + 29 + 15, green 99 + 29 + 15, blue 149 + 29 + 15.
    EXPECT_EQ(BasePixel(splats, 7, 9), ColorRGBA32(107, 143, 193, 0));
}

TEST_F(SplatDatabases, WeightsPastFullSaturateEachChannel)
{
    SplatDatabase& splats = Splats();
    Texture2D& grey = SolidTexture(ColorRGBA32(200, 200, 200, 255));
    splats.SetSplatPrototypes(Layers({&grey, &grey}));
    // Each layer adds (200 x 255) >> 8 = 199, and the sum of 398 has to stop at 255; kept as a
    // plain byte it would wrap round to 142.
    std::vector<float> both(16 * 16 * 2, 1.0f);
    splats.SetAlphamaps(0, 0, 16, 16, both.data());
    splats.RecalculateBasemap(true);
    EXPECT_EQ(BasePixel(splats, 5, 5), ColorRGBA32(255, 255, 255, 0));
}

TEST_F(SplatDatabases, AMissingLayerTexturePaintsWhiteWithAnError)
{
    SplatDatabase& splats = Splats();
    // The log has to be listening before the layers are set, because the error is written while
    // SetSplatPrototypes rebuilds the base map.
    LogCapture log;
    splats.SetSplatPrototypes(Layers({nullptr}));
    EXPECT_TRUE(log.Contains("Terrain splat 0 is null."));
    // The missing texture counts as white at full weight, (255 x 255) >> 8 = 254 with alpha 0,
    // which sets it apart from the 255 and opaque alpha of a terrain without layers.
    EXPECT_EQ(BasePixel(splats, 2, 2), ColorRGBA32(254, 254, 254, 0));
}
