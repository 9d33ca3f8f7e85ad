/*
 * Checks how global texture settings combine with a texture's own values, and how those changes
 * reach the device and the texture's users. The tests set static state on Texture, act on an
 * object made by the fixture, then read the result from getters, the log or the calls and uploads
 * held by m_Device. Because setup work also reaches that device, tests that count calls or uploads
 * clear the record just before the step they measure. The static state outlives a single test
 * body, so the tests rely on the fixture's resets between them.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"
#include "Runtime/TexturesText/Texture/TextureUser.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct AnisoCase
{
    int mode;
    int filter;
    int aniso;
    int expected;
};

class TextureSettings : public TextureTest
{
};

TEST_F(TextureSettings, EffectiveAnisotropyFollowsTheModeAndTheTexture)
{
    // Forced mode lifts level 2 to 9, keeps 12 and cuts 40 to 16, but level 0 still gives 1.
    // Nearest filtering and the disabled mode give 1 whatever level was asked for, while
    // per-texture mode passes 4 through.
    const AnisoCase cases[] = {
        {kAnisoModeForced, kTexFilterBilinear, 2, 9},    {kAnisoModeForced, kTexFilterBilinear, 12, 12},
        {kAnisoModeForced, kTexFilterBilinear, 40, 16},  {kAnisoModeForced, kTexFilterBilinear, 0, 1},
        {kAnisoModeForced, kTexFilterNearest, 12, 1},    {kAnisoModePerTexture, kTexFilterBilinear, 4, 4},
        {kAnisoModeDisabled, kTexFilterTrilinear, 8, 1},
    };
    for (const AnisoCase& c : cases)
    {
        Texture::SetAnisotropicFilteringMode(c.mode, true);
        GLTextureSettings settings;
        settings.m_FilterMode = c.filter;
        settings.m_Aniso = c.aniso;
        EXPECT_EQ(c.expected, settings.GetEffectiveAniso()) << "mode " << c.mode << " aniso " << c.aniso;
    }
}

TEST_F(TextureSettings, DefaultLimitsComeBackAndReapplyOnlyWhenTheyChange)
{
    Texture2D* texture = Make<Texture2D>();
    texture->SetAnisoLevel(2);
    Texture::SetAnisotropicFilteringMode(kAnisoModeForced);
    Texture::SetGlobalAnisotropicFilteringLimits(4, 8);
    m_Device.ClearCalls();
    // Passing -1 for both limits restores the defaults, so level 2, which the range 4 to 8 had
    // governed, now resolves to the 9 seen as the fifth value of the expected call.
    Texture::SetGlobalAnisotropicFilteringLimits(-1, -1);
    const std::string expected = "SetTextureParams(" + std::to_string(texture->GetTextureID()) + ", 0, 1, 0, 9, 0, 0)";
    EXPECT_EQ(std::vector<std::string>{expected}, CallsContaining("SetTextureParams"));
    m_Device.ClearCalls();
    Texture::SetGlobalAnisotropicFilteringLimits(-1, -1);
    EXPECT_TRUE(CallsContaining("SetTextureParams").empty());
}

TEST_F(TextureSettings, UserLimitsOutsideTheRangeAreReportedAndKept)
{
    LogCapture log;
    // Both values are one step outside 1 to 16, so a single call must log both messages, and the
    // getter must still return 0 and 17 unclamped.
    Texture::SetUserAnisoLimits(0, 17);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minimum = 0, maximum = 0;
    Texture::GetUserAnisoLimits(minimum, maximum);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(17, maximum);
}

TEST_F(TextureSettings, MasterLimitReuploadsOnlyWhenItChanges)
{
    Texture2D* texture = MakePatternTexture(8, 8, true);
    texture->Apply(false, false);
    m_Device.uploads.clear();
    Texture::SetMasterTextureLimit(0, true);
    EXPECT_TRUE(m_Device.uploads.empty());
    // The limit was already 0, so only this call changes it: one new upload that tells the device
    // to skip two levels.
    Texture::SetMasterTextureLimit(2, true);
    ASSERT_EQ(1u, m_Device.uploads.size());
    EXPECT_EQ(2, m_Device.uploads[0].skipMipLevels);
    EXPECT_EQ(kTexUploadNewTexture, m_Device.uploads[0].flags);
}

TEST_F(TextureSettings, LoadedOutOfRangeSettingsAreClamped)
{
    Texture2D* texture = Make<Texture2D>();
    // Writing through GetSettings puts raw values in the fields, as loaded data could.
    // CheckConsistency then brings 7 down to 2 and -3 up to 0.
    texture->GetSettings().m_FilterMode = 7;
    texture->GetSettings().m_WrapMode = -3;
    texture->CheckConsistency();
    EXPECT_EQ(2, texture->GetFilterMode());
    EXPECT_EQ(0, texture->GetWrapMode());
}

struct RecordingUser : TextureUser
{
    void SetMipBias(float b) override { bias = b; }
    void SetUVScale(float, float) override {}
    void SetUserIndex(int i) override { index = i; }
    void TextureDestroyed() override { destroyed = true; }
    float bias = 0;
    int index = -1;
    bool destroyed = false;
};

TEST_F(TextureSettings, UsersFollowTheListAndForgetAReleasedTexture)
{
    Texture2D* texture = MakePatternTexture(4, 4);
    RecordingUser users[3];
    for (RecordingUser& user : users)
        user.index = texture->AddUser(&user);
    // Removing the middle of three users closes the gap, and the third user learns its new index 1
    // through SetUserIndex. A user must therefore take its index from that callback and not hold
    // on to the one AddUser returned.
    texture->RemoveUser(1);
    EXPECT_EQ(1, users[2].index);
    EXPECT_EQ(2, texture->GetUserCount());
    texture->SetMipMapBias(0.5f);
    EXPECT_FLOAT_EQ(0.5f, users[2].bias);
    EXPECT_FLOAT_EQ(0.0f, users[1].bias);

    // The id is saved first because ReleaseResources sets the texture's own id to 0, and the
    // lookup afterwards needs the old value.
    const TextureID id = texture->GetTextureID();
    texture->Apply(false, false);
    EXPECT_EQ(texture, TextureIdMap::Find(id));
    texture->ReleaseResources();
    EXPECT_TRUE(users[0].destroyed && users[2].destroyed);
    EXPECT_FALSE(users[1].destroyed);
    EXPECT_EQ(nullptr, TextureIdMap::Find(id));
    EXPECT_EQ(0, texture->GetTextureID());
}
} // namespace
