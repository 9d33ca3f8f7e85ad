/*
 * Pins down the player settings: the default byte stream, round trips, the conversion of old
 * numbers, the type tree, clamping, and the queries and cursor calls that depend on the fields.
 * DefaultStream spells out the layout by hand, and its entries line up with the children of the
 * type tree. Make gives each test its own object, which the global queries see only after
 * SetManagerPtrInContext has registered it. Flags stand for the graphics device and linear
 * support, and SettingsHookCalls lists the cursor calls as text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Tests/Runtime/Player/Settings/SettingsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayerSettingsTest : public SettingsTest
{
  protected:
    // The tests do not delete the object. Where they need AwakeFromLoad or CheckConsistency, they
    // call it themselves, so a new object shows its plain defaults.
    PlayerSettings* Make()
    {
        return static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    }
};

// The default object, field by field, as the stream must hold it.
SettingsBytes DefaultStream()
{
    SettingsBytes e;
    e.Bool(false); // AndroidProfiler
    e.Align();
    // The fourth and fifth numbers, -1 and 0, are targetIOSGraphics and targetResolution, which
    // the conversion test finds again by their offset. A field added before them would move that
    // offset.
    for (int v : {4, 2, 1, -1, 0, 60})
        e.Int(v);
    e.Align();
    e.String(""); // companyName
    e.String(""); // productName
    e.Int(0);     // defaultCursor (instance id, 0)
    e.Int(0);
    e.Float(0.0f); // cursorHotspot
    e.Float(0.0f);
    for (int v : {1024, 768, 960, 600, 1, 1, 0})
        e.Int(v);
    for (bool v : {true, false, true, false})
        e.Bool(v);
    e.Align();
    for (int v : {-1, -1, 1})
        e.Int(v);
    // Seven one-byte flags, so the Align after them adds one byte.
    for (int i = 0; i < 7; ++i)
        e.Bool(true); // four auto-rotations, OS auto-rotation, 32-bit display, 24-bit depth
    e.Align();
    // These nineteen flags are padded to 20 bytes. They are children 32 to 50 of the type tree, so
    // the fifth and sixth are the ones the type tree test looks up at 36 and 37.
    for (bool v : {true, true, false, false, false, false, true, true, false, false, false, false, false, false, false,
                   false, false, false, false})
        e.Bool(v); // defaultIsFullScreen .. visibleInBackground
    e.Align();
    e.Int(2);
    e.Int(1);
    e.Bool(false);
    e.Align();
    e.Int(0); // xboxSpeechDB
    e.Bool(false);
    e.Bool(false);
    e.Align();
    e.Int(0); // videoMemoryForVertexBuffers
    // The five flags belong to one nested field, m_SupportedAspectRatios, so the type tree counts
    // them as a single child.
    for (int i = 0; i < 5; ++i)
        e.Bool(true); // aspect ratios
    e.Align();
    e.String("com.Company.ProductName");
    e.Bool(false);
    e.Bool(false);
    e.Align();
    return e;
}

TEST_F(PlayerSettingsTest, DefaultsWriteTheSerializedLayout)
{
    PlayerSettings* settings = Make();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    EXPECT_EQ(DefaultStream().data, bytes);
}

TEST_F(PlayerSettingsTest, EveryFieldRoundTrips)
{
    PlayerSettings* s = Make();
    // The values should differ from the defaults: a targetResolution lost on reading would come
    // back as 0 instead of 5. They must also be values that the conversion leaves alone. With a
    // targetResolution of 1 the first stream would hold 1, the object read from it 6, and the
    // second stream would differ.
    s->AndroidProfiler = true;
    s->defaultScreenOrientation = 2;
    s->targetIOSGraphics = 3;
    s->targetResolution = 5;
    s->accelerometerFrequency = 30;
    s->companyName = "Acme";
    s->productName = "Rocket Boots";
    s->defaultCursor.SetInstanceID(-20);
    s->cursorHotspot = Vector2f(3.5f, 4.5f);
    s->defaultScreenWidthWeb = 800;
    s->m_RenderingPath = 2;
    s->m_MobileRenderingPath = 0;
    s->m_ActiveColorSpace = 1;
    s->iosShowActivityIndicatorOnLoading = 2;
    s->allowedAutorotateToLandscapeLeft = false;
    s->use24BitDepthBuffer = false;
    s->overrideIPodMusic = true;
    s->prepareIOSForRecording = true;
    s->enableHWStatistics = false;
    s->gpuSkinning = true;
    s->visibleInBackground = true;
    s->d3d11ForceExclusiveMode = true;
    s->xboxSpeechDB = 0xDEADBEEFu;
    s->xboxEnableGuest = true;
    s->videoMemoryForVertexBuffers = 9;
    s->m_SupportedAspectRatios.allowed[AspectRatios::k5by4] = false;
    s->m_SupportedAspectRatios.allowed[AspectRatios::kOthers] = false;
    s->iPhoneBundleIdentifier = "com.acme.boots";
    s->metroEnableLowLatencyPresentationAPI = true;

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*s, bytes);
    PlayerSettings* r = Make();
    ReadObjectFromVector(*r, bytes);
    std::vector<uint8_t> again;
    // Writing the copy again compares every serialized field, including those without a check of
    // their own below, such as companyName.
    WriteObjectToVector(*r, again);
    EXPECT_EQ(bytes, again);
    EXPECT_TRUE(r->AndroidProfiler);
    EXPECT_EQ(2, r->defaultScreenOrientation);
    EXPECT_EQ(3, r->targetIOSGraphics);
    EXPECT_EQ(5, r->targetResolution);
    EXPECT_EQ("Rocket Boots", r->productName);
    EXPECT_EQ(-20, r->defaultCursor.GetInstanceID());
    EXPECT_EQ(4.5f, r->cursorHotspot.y);
    EXPECT_EQ(800, r->defaultScreenWidthWeb);
    EXPECT_EQ(1, r->m_ActiveColorSpace);
    EXPECT_FALSE(r->allowedAutorotateToLandscapeLeft);
    EXPECT_TRUE(r->prepareIOSForRecording);
    EXPECT_FALSE(r->enableHWStatistics);
    EXPECT_EQ(0xDEADBEEFu, r->xboxSpeechDB);
    EXPECT_FALSE(r->m_SupportedAspectRatios.allowed[AspectRatios::k5by4]);
    EXPECT_FALSE(r->m_SupportedAspectRatios.allowed[AspectRatios::kOthers]);
    EXPECT_TRUE(r->m_SupportedAspectRatios.allowed[AspectRatios::k16by9]);
    EXPECT_EQ("com.acme.boots", r->iPhoneBundleIdentifier);
    EXPECT_TRUE(r->metroEnableLowLatencyPresentationAPI);
}

TEST_F(PlayerSettingsTest, OldGraphicsAndResolutionNumbersConvertInEveryTransfer)
{
    struct Case
    {
        int graphicsIn, graphicsOut, resolutionIn, resolutionOut;
    };
    // For graphics, 9000 becomes 4; for resolution, 1 becomes 6 and 2 becomes 0. The other inputs
    // stay as they are, among them the results 4 and 6, so converting those a second time changes
    // nothing.
    const Case cases[] = {{9000, 4, 1, 6}, {-1, -1, 2, 0}, {2, 2, 3, 3}, {4, 4, 6, 6}, {3, 3, 7, 7}};
    // AndroidProfiler takes 4 bytes with its padding and three numbers of 4 bytes follow, which
    // puts targetIOSGraphics at offset 16 and targetResolution right behind it at 20. One copy of
    // 8 bytes therefore gets both.
    const size_t graphicsOffset = 4 + 3 * 4;
    for (const Case& c : cases)
    {
        PlayerSettings* s = Make();
        s->targetIOSGraphics = c.graphicsIn;
        s->targetResolution = c.resolutionIn;
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*s, bytes);
        // The stream keeps the value from before the conversion; the object holds the converted one.
        int32_t written[2];
        std::memcpy(written, bytes.data() + graphicsOffset, 8);
        EXPECT_EQ(c.graphicsIn, written[0]);
        EXPECT_EQ(c.resolutionIn, written[1]);
        EXPECT_EQ(c.graphicsOut, s->targetIOSGraphics);
        EXPECT_EQ(c.resolutionOut, s->targetResolution);

        // The stream still holds the old numbers, so a right result here proves that reading
        // converts by itself and does not rely on the conversion during the write.
        PlayerSettings* r = Make();
        ReadObjectFromVector(*r, bytes);
        EXPECT_EQ(c.graphicsOut, r->targetIOSGraphics) << c.graphicsIn;
        EXPECT_EQ(c.resolutionOut, r->targetResolution) << c.resolutionIn;
    }
}

TEST_F(PlayerSettingsTest, TypeTreeNamesAspectRatiosInStreamOrder)
{
    PlayerSettings* s = Make();
    TypeTree tree;
    GenerateTypeTree(*s, tree);
    EXPECT_EQ(3, tree.m_Version);
    // Only direct children count, so defaultCursor, cursorHotspot and the aspect ratios are one
    // each, however many values they put into the stream. A new serialized field changes this
    // number and DefaultStream together.
    ASSERT_EQ(62u, tree.m_Children.size());
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
    {
        names.push_back(child.m_Name.c_str());
        // names.back() is the child just added, so a failure tells which field it was.
        EXPECT_EQ(0u, child.m_MetaFlag & 0x801u) << names.back();
    }
    EXPECT_EQ("AndroidProfiler", names.front());
    EXPECT_EQ("metroEnableLowLatencyPresentationAPI", names.back());
    // These two fields have spaces in their serialized names, unlike the members overrideIPodMusic
    // and prepareIOSForRecording. The positions hold only while 32 children come before the block
    // of nineteen flags.
    EXPECT_EQ("Override IPod Music", names[36]);
    EXPECT_EQ("Prepare IOS For Recording", names[37]);
    const TypeTree* cursor = FindTypeTreeChild(tree, "defaultCursor");
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ("PPtr<Texture2D>", std::string(cursor->m_Type.c_str()));
    const TypeTree* hotspot = FindTypeTreeChild(tree, "cursorHotspot");
    ASSERT_NE(nullptr, hotspot);
    EXPECT_EQ("Vector2f", std::string(hotspot->m_Type.c_str()));
    const TypeTree* speech = FindTypeTreeChild(tree, "xboxSpeechDB");
    ASSERT_NE(nullptr, speech);
    EXPECT_EQ("unsigned int", std::string(speech->m_Type.c_str()));
    const TypeTree* ratios = FindTypeTreeChild(tree, "m_SupportedAspectRatios");
    ASSERT_NE(nullptr, ratios);
    EXPECT_EQ("AspectRatios", std::string(ratios->m_Type.c_str()));
    std::vector<std::string> ratioNames;
    for (const TypeTree& child : ratios->m_Children)
        ratioNames.push_back(child.m_Name.c_str());
    // Comparing whole lists checks number, names and order at once.
    EXPECT_EQ((std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}), ratioNames);
}

TEST_F(PlayerSettingsTest, FormerWebScreenNamesAreRegistered)
{
    // The lookup takes the class and the present field name and gives the set of former names. The
    // test makes no settings object itself, so the renames have to be registered without one.
    const FieldRenameSet* width = FindFieldRenames("PlayerSettings", "defaultScreenWidthWeb");
    const FieldRenameSet* height = FindFieldRenames("PlayerSettings", "defaultScreenHeightWeb");
    ASSERT_NE(nullptr, width);
    ASSERT_NE(nullptr, height);
    EXPECT_EQ(1u, width->count("defaultWebScreenWidth"));
    EXPECT_EQ(1u, height->count("defaultWebScreenHeight"));
}

TEST_F(PlayerSettingsTest, ConsistencyClampsRenderingPathAndColorSpaceOnly)
{
    // Each row holds the rendering path and color space going in, then the same two coming out.
    // The path is held to 0 to 2, so 5 becomes 2 and -3 becomes 0; the color space is held to 0 to
    // 1, so 7 becomes 1 and -1 becomes 0.
    const int cases[][4] = {{5, 7, 2, 1}, {-3, -1, 0, 0}, {1, 1, 1, 1}};
    for (const auto& c : cases)
    {
        PlayerSettings* s = Make();
        s->m_RenderingPath = c[0];
        s->m_ActiveColorSpace = c[1];
        // 9 is too high for m_RenderingPath, so its survival shows that the mobile path is not
        // clamped.
        s->m_MobileRenderingPath = 9;
        s->CheckConsistency();
        EXPECT_EQ(c[2], s->m_RenderingPath);
        EXPECT_EQ(c[3], s->m_ActiveColorSpace);
        EXPECT_EQ(9, s->m_MobileRenderingPath);
    }
}

TEST_F(PlayerSettingsTest, ColorSpaceNeedsLinearSupport)
{
    // This has to come before the object is registered: -1 stands for no settings at all, while 0
    // is a real color space.
    EXPECT_EQ(-1, GetActiveColorSpace()) << "no player settings loaded";
    PlayerSettings* s = Make();
    s->m_ActiveColorSpace = 1;
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, s);
    EXPECT_EQ(s, GetPlayerSettingsPtr());
    // The settings ask for 1, but without linear support the active color space falls back to 0.
    // The stored wish stays at 1, so it takes effect as soon as support is there, with no reload.
    EXPECT_EQ(0, GetActiveColorSpace());
    EXPECT_EQ(1, s->GetDesiredColorSpace());
    s_LinearSupported = true;
    EXPECT_EQ(1, GetActiveColorSpace());
}

TEST_F(PlayerSettingsTest, OrientationQueries)
{
    PlayerSettings* s = Make();
    // Each pair is a stored orientation and the request it leads to. The mapping has to be looked
    // up, not computed: 1 gives 2 and 2 gives 4, but 3 gives 3 and 4 gives 5. Values outside 0 to
    // 4 give 0.
    const int requests[][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 0}, {-1, 0}};
    for (const auto& r : requests)
    {
        s->defaultScreenOrientation = r[0];
        EXPECT_EQ(r[1], s->GetStartupOrientationRequest()) << r[0];
    }
    // All four directions together make 1 + 2 + 4 + 8 = 15. Landscape right is worth 8, so without
    // it 7 remains. Without portrait and landscape left, 2 + 8 = 10 remains.
    EXPECT_EQ(15, s->GetAutoRotationMask());
    s->allowedAutorotateToLandscapeRight = false;
    EXPECT_EQ(7, s->GetAutoRotationMask());
    s->allowedAutorotateToPortrait = false;
    s->allowedAutorotateToLandscapeRight = true;
    s->allowedAutorotateToLandscapeLeft = false;
    EXPECT_EQ(10, s->GetAutoRotationMask());
    // The argument is not a bit number of the mask: 10 has bits 1 and 3 set, yet the orientations
    // allowed are 1 and 2.
    EXPECT_FALSE(s->GetAutoRotationAllowed(0));
    EXPECT_TRUE(s->GetAutoRotationAllowed(1));
    EXPECT_TRUE(s->GetAutoRotationAllowed(2));
    EXPECT_FALSE(s->GetAutoRotationAllowed(3));

    LogCapture log;
    // An orientation outside 0 to 3 is refused and logs one message per call, hence two messages
    // in all.
    EXPECT_FALSE(s->GetAutoRotationAllowed(4));
    EXPECT_FALSE(s->GetAutoRotationAllowed(-1));
    EXPECT_EQ(2u, log.CountContaining("orientation out of range")) << log.All();

    // Each row holds the target, the API asked for and the expected answer. With a target of -1,
    // API 4 is allowed. With the other targets an equal or lower number passes, as 2 does for 4,
    // and a higher one is refused, as 4 is for 3.
    const int apis[][3] = {{-1, 4, 1}, {3, 3, 1}, {3, 4, 0}, {2, 3, 0}, {4, 2, 1}};
    for (const auto& a : apis)
    {
        s->targetIOSGraphics = a[0];
        EXPECT_EQ(a[2] != 0, s->IsRenderingAPIAllowed(a[1])) << a[0] << " " << a[1];
    }
}

TEST_F(PlayerSettingsTest, DefaultCursorWaitsForAGraphicsDevice)
{
    // Another PlayerSettings object takes the place of the texture, since the recorded call shows
    // just the instance id and the hotspot.
    Object* texture = Object::Produce(PlayerSettings::kClassID, 0, kMemManager, kCreateObjectDefault);
    PlayerSettings* s = Make();
    s->defaultCursor.SetInstanceID(texture->GetInstanceID());
    s->cursorHotspot = Vector2f(2.0f, 3.0f);
    const std::string expected = "cursor(" + std::to_string(texture->GetInstanceID()) + ",2,3)";

    // This mode does set the cursor once a device exists, as the later calls show, so here only
    // the missing device prevents it.
    s->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(SettingsHookCalls().empty()) << "no device yet";
    s_GfxDevice = true;
    s->AwakeFromLoad(kDefaultAwakeFromLoad);
    s->AwakeFromLoad(kDidLoadThreaded);
    EXPECT_TRUE(SettingsHookCalls().empty()) << "modes other than 1 and 2";
    // Each of these two calls sets the cursor again, even though it has not changed, so the same
    // text is expected twice.
    s->AwakeFromLoad(kDidLoadFromDisk);
    s->AwakeFromLoad(static_cast<AwakeFromLoadMode>(2));
    EXPECT_EQ((std::vector<std::string>{expected, expected}), SettingsHookCalls());

    // The calls pile up in one list, so it is emptied before the next step is checked.
    SettingsHookCalls().clear();
    PlayerSettings::InitializeClassGraphics();
    EXPECT_TRUE(SettingsHookCalls().empty()) << "no player settings loaded";
    // InitializeClassGraphics is static and finds the settings through the manager context, so it
    // has nothing to work on until this line.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, s);
    PlayerSettings::InitializeClassGraphics();
    EXPECT_EQ((std::vector<std::string>{expected}), SettingsHookCalls());

    SettingsHookCalls().clear();
    s->defaultCursor.SetInstanceID(0);
    PlayerSettings::InitializeClassGraphics();
    EXPECT_TRUE(SettingsHookCalls().empty()) << "no texture: nothing to set";
}
} // namespace
