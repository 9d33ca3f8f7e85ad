/*
 * Checks the record that SetCursor makes current, the default it falls back to, and the cache of
 * earlier records. This state is shared by the whole process, so tear-down destroys it and removes
 * the texture id query that set-up installed. CursorTestTexture carries its own device id, and
 * TestTextureID hands that id to the code under test, so no graphics device is needed.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Cursor/CursorState.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Stands in for a texture: an object with the id the graphics device gave it.
class CursorTestTexture : public Object
{
  public:
    // These textures live on the stack and do not come from Object::Produce, so they are given
    // their instance id here.
    CursorTestTexture(int instanceID, uint32_t deviceID) : Object(kMemBaseObject), deviceTextureID(deviceID)
    {
        SetInstanceID(instanceID);
    }
    uint32_t deviceTextureID;
};

uint32_t TestTextureID(const Object& texture)
{
    // The cast is unchecked and holds only because the textures passed in these tests are
    // CursorTestTexture objects.
    return static_cast<const CursorTestTexture&>(texture).deviceTextureID;
}

class CursorStateTest : public ::testing::Test
{
  protected:
    void SetUp() override { SetCursorTextureIDQuery(&TestTextureID); }
    void TearDown() override
    {
        DestroyCursorState();
        SetCursorTextureIDQuery(nullptr);
    }

    static void ExpectRecord(const CursorRecord& record, int instanceID, float x, float y)
    {
        EXPECT_EQ(nullptr, record.platformCursor);
        EXPECT_EQ(instanceID, record.textureInstanceID);
        // Exact comparison matters: 4.0000005f is a different float from 4.0f, so a record that
        // took over the new hot spot would fail.
        EXPECT_EQ(x, record.hotSpotX);
        EXPECT_EQ(y, record.hotSpotY);
    }
};

TEST_F(CursorStateTest, CachedRecordIsReusedOnlyForTheSameHotSpot)
{
    CursorTestTexture texture(-20, 7);
    SetCursor(&texture, 4.0f, 8.0f, 0);
    ExpectRecord(GetCursorState().currentCursor, -20, 4.0f, 8.0f);
    ASSERT_EQ(1u, GetCursorState().cache.size());

    // Within 0.000001 on both axes the cached record (with its original hot spot) is reused.
    SetCursor(&texture, 4.0000005f, 8.0f, 2);
    ExpectRecord(GetCursorState().currentCursor, -20, 4.0f, 8.0f);

    // Any larger difference on either axis replaces the cached record.
    SetCursor(&texture, 4.0f, 8.001f, 0);
    ExpectRecord(GetCursorState().currentCursor, -20, 4.0f, 8.001f);
    ASSERT_EQ(1u, GetCursorState().cache.size());
    ExpectRecord(GetCursorState().cache.at(7), -20, 4.0f, 8.001f);

    // The cache is keyed by device texture id, not by instance id.
    CursorTestTexture other(-22, 9);
    SetCursor(&other, 1.0f, 1.0f, 0);
    EXPECT_EQ(2u, GetCursorState().cache.size());
    ExpectRecord(GetCursorState().currentCursor, -22, 1.0f, 1.0f);
}

TEST_F(CursorStateTest, NoTextureRestoresTheDefault)
{
    CursorTestTexture texture(-20, 7);
    CursorTestTexture defaultTexture(-30, 3);

    SetCursor(&texture, 2.0f, 2.0f, 0);
    SetCursor(nullptr, 0.0f, 0.0f, 0);
    // No default is set yet, so the fallback is the empty record with instance id 0.
    ExpectRecord(GetCursorState().currentCursor, 0, 0.0f, 0.0f);
    EXPECT_FALSE(GetCursorState().defaultChanged);

    // A default without a texture does not count as a change, whatever hot spot comes with it.
    SetDefaultCursor(nullptr, 5.0f, 5.0f);
    EXPECT_FALSE(GetCursorState().defaultChanged);

    SetDefaultCursor(&defaultTexture, 1.5f, 2.5f);
    EXPECT_TRUE(GetCursorState().defaultChanged);
    ExpectRecord(GetCursorState().defaultCursor, -30, 1.5f, 2.5f);
    // The fallback was current at this point, so the new default shows at once.
    ExpectRecord(GetCursorState().currentCursor, -30, 1.5f, 2.5f);
    EXPECT_EQ(1u, GetCursorState().cache.size()) << "the default is not cached";

    SetCursor(&texture, 2.0f, 2.0f, 0);
    ExpectRecord(GetCursorState().currentCursor, -20, 2.0f, 2.0f);
    SetCursor(nullptr, 9.0f, 9.0f, 0);
    // The 9, 9 passed along with the null texture is ignored; the hot spot is the default's own.
    ExpectRecord(GetCursorState().currentCursor, -30, 1.5f, 2.5f);
}

TEST_F(CursorStateTest, DestroyForgetsEverythingAndATextureNeedsTheIdQuery)
{
    CursorTestTexture texture(-20, 7);
    SetDefaultCursor(&texture, 1.0f, 1.0f);
    SetCursor(&texture, 2.0f, 2.0f, 0);
    DestroyCursorState();
    EXPECT_TRUE(GetCursorState().cache.empty());
    EXPECT_FALSE(GetCursorState().defaultChanged);
    ExpectRecord(GetCursorState().currentCursor, 0, 0.0f, 0.0f);

    SetCursorTextureIDQuery(nullptr);
    LogCapture log;
    // Without the query there is no key to file the record under, so the call logs a message and
    // caches nothing.
    SetCursor(&texture, 2.0f, 2.0f, 0);
    EXPECT_TRUE(log.Contains("no texture id query"));
    EXPECT_TRUE(GetCursorState().cache.empty());
}
} // namespace
