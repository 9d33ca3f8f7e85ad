/*
 * Checks a camera's settings as data: clamping, the serialized order, copying, defaults, the width
 * at the far plane and the warnings about HDR. Settings go in through setters or reference
 * accessors, then one operation such as CheckConsistency, CopyFrom or AwakeFromLoad runs, and the
 * getters or the log show its effect. The HDR tests change global device caps or install a quality
 * settings manager, and put these back at the end.
 */
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One row holds the settings to store, followed by what they must read after CheckConsistency.
struct LoadClampCase
{
    bool orthographic;
    float nearClip, farClip;
    int renderingPath;
    float expectedNear, expectedFar;
    int expectedPath;
};

// In perspective the near distance is raised to at least 0.01; orthographic cameras keep 0 or -2.
// The far distance must exceed the near one by 0.01: near 0.3 with far 0.02 or 0.305 gives 0.31,
// and 0 with 0 gives 0.01. The path is cut to the range -1 to 2, so 7 becomes 2 and -5 becomes -1.
const LoadClampCase kLoadClampCases[] = {
    {false, 0.001f, 1000, 1, 0.01f, 1000, 1}, {false, 0.3f, 0.02f, 7, 0.3f, 0.31f, 2},
    {true, 0.0f, 0.0f, -5, 0.0f, 0.01f, -1},  {true, -2.0f, 5.0f, 0, -2.0f, 5.0f, 0},
    {false, 0.3f, 0.305f, 2, 0.3f, 0.31f, 2},
};

using CameraSettingsTest = CameraTest;

TEST_F(CameraSettingsTest, LoadClampsNearFarAndRenderingPath)
{
    Camera* camera = MakeCamera();
    for (const LoadClampCase& c : kLoadClampCases)
    {
        // The camera is reused between rows, so all four inputs are set again each time.
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearClip);
        camera->SetFar(c.farClip);
        camera->SetRenderingPathSetting(c.renderingPath);
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(c.expectedNear, camera->GetNear()) << c.nearClip << " " << c.farClip;
        // A tolerance is used because 0.3 + 0.01 in floats need not equal the literal 0.31.
        EXPECT_NEAR(c.expectedFar, camera->GetFar(), 1e-6f) << c.nearClip << " " << c.farClip;
        EXPECT_EQ(c.expectedPath, camera->GetRenderingPathSetting());
    }
}

TEST_F(CameraSettingsTest, SerializedFieldsFollowTheFileOrderAndRoundTrip)
{
    Camera* camera = MakeCamera();
    TypeTree tree;
    // The tree's children come in the order the camera transfers its fields, so this list pins the
    // layout of the stored data.
    GenerateTypeTree(*camera, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    // Spelling counts as well as order, down to "m_BackGroundColor" and the names with spaces.
    // Adding, moving or renaming a serialized field makes this comparison fail.
    const std::vector<std::string> expected = {
        "m_GameObject",    "m_Enabled",          "m_ClearFlags",        "m_BackGroundColor", "m_NormalizedViewPortRect",
        "near clip plane", "far clip plane",     "field of view",       "orthographic",      "orthographic size",
        "m_Depth",         "m_CullingMask",      "m_RenderingPath",     "m_TargetTexture",   "m_TargetDisplay",
        "m_HDR",           "m_OcclusionCulling", "m_StereoConvergence", "m_StereoSeparation"};
    EXPECT_EQ(expected, names);
    const TypeTree* mask = FindTypeTreeChild(tree, "m_CullingMask");
    ASSERT_NE(nullptr, mask);
    // The type names are pinned too: the mask is stored as a BitField and not as a plain integer,
    // and the target as a PPtr to a RenderTexture.
    EXPECT_EQ("BitField", std::string(mask->m_Type.c_str()));
    const TypeTree* target = FindTypeTreeChild(tree, "m_TargetTexture");
    ASSERT_NE(nullptr, target);
    EXPECT_EQ("PPtr<RenderTexture>", std::string(target->m_Type.c_str()));

    camera->SetFieldOfView(42);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.5f);
    camera->SetCullingMask(0x0f0f);
    camera->SetNormalizedViewportRect(Rectf(0.25f, 0, 0.5f, 1));
    // The accessor returns a reference, so the assignment writes the camera's own field.
    camera->StereoSeparation() = 0.5f;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*camera, bytes);

    // A new camera starts with the defaults, so the values checked below must have come through
    // the bytes.
    Camera* loaded = MakeCamera("Loaded");
    ReadObjectFromVector(*loaded, bytes);
    EXPECT_FLOAT_EQ(42, loaded->GetFieldOfView());
    EXPECT_TRUE(loaded->GetOrthographic());
    EXPECT_FLOAT_EQ(3.5f, loaded->GetOrthographicSize());
    EXPECT_EQ(0x0f0fu, loaded->GetCullingMask());
    EXPECT_EQ(Rectf(0.25f, 0, 0.5f, 1), loaded->GetNormalizedViewportRect());
    EXPECT_FLOAT_EQ(0.5f, loaded->StereoSeparation());
}

// Every copied setting is given a value unlike the default, so a field CopyFrom forgets reads the default.
TEST_F(CameraSettingsTest, CopyFromTakesThePlacementLayerAndEverySetting)
{
    // The 3 is the camera's depth, checked with the other settings below.
    Camera* source = MakeCamera("Source", 3);
    Transform& from = *source->GetGameObject()->QueryComponent<Transform>();
    from.SetPosition(Vector3f(1, 2, 3));
    // A quarter turn about z, which leaves z and w both at 0.7071.
    from.SetRotation(Quaternionf(0, 0, 0.7071068f, 0.7071068f));
    from.SetLocalScale(Vector3f(2, 3, 4));
    source->GetGameObject()->SetLayer(9);
    source->SetClearFlags(3);
    source->SetBackgroundColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    source->SetNormalizedViewportRect(Rectf(0.1f, 0.2f, 0.5f, 0.6f));
    source->SetCullingMask(0x0F0F);
    source->SetEventMask(0x00F0);
    source->SetFieldOfView(35);
    source->SetNear(0.5f);
    source->SetFar(250);
    source->SetOrthographicSize(7);
    source->SetOrthographic(true);
    source->SetAspect(2.5f);
    // Above the 2 that CheckConsistency allows. Reading 3 back from the copy shows that CopyFrom
    // takes the setting as stored, without clamping.
    source->SetRenderingPathSetting(3);
    source->DepthTextureMode() = 1;
    source->ClearStencilAfterLightingPass() = true;
    source->LayerCullDistances()[4] = 40;
    source->LayerCullSpherical() = true;
    source->TransparencySortMode() = 2;
    source->HDR() = true;
    source->UseOcclusionCulling() = false;
    source->StereoSeparation() = 0.05f;
    source->StereoConvergence() = 4;
    // Just an ID; the test makes no texture for it, so the copy has to carry the number without
    // needing the object.
    source->SetTargetTextureID(1234);

    Camera* copy = MakeCamera("Copy");
    copy->CopyFrom(*source);
    const Transform& to = *copy->GetGameObject()->QueryComponent<Transform>();
    const Vector3f position = to.GetPosition();
    EXPECT_NEAR(position.x, 1, 1e-5f);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    EXPECT_NEAR(position.z, 3, 1e-5f);
    EXPECT_NEAR(to.GetRotation().z, 0.7071068f, 1e-5f);
    EXPECT_NEAR(to.GetLocalScale().y, 3, 1e-5f);
    EXPECT_EQ(9, copy->GetGameObject()->GetLayer());
    EXPECT_EQ(3u, copy->GetClearFlags());
    EXPECT_EQ(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f), copy->GetBackgroundColor());
    EXPECT_EQ(Rectf(0.1f, 0.2f, 0.5f, 0.6f), copy->GetNormalizedViewportRect());
    EXPECT_EQ(0x0F0Fu, copy->GetCullingMask());
    EXPECT_EQ(0x00F0u, copy->GetEventMask());
    EXPECT_EQ(3.0f, copy->GetDepth());
    EXPECT_EQ(35.0f, copy->GetFieldOfView());
    EXPECT_EQ(0.5f, copy->GetNear());
    EXPECT_EQ(250.0f, copy->GetFar());
    EXPECT_EQ(7.0f, copy->GetOrthographicSize());
    EXPECT_TRUE(copy->GetOrthographic());
    EXPECT_EQ(2.5f, copy->GetAspect());
    EXPECT_EQ(3, copy->GetRenderingPathSetting());
    EXPECT_EQ(1u, copy->DepthTextureMode());
    EXPECT_TRUE(copy->GetClearStencilAfterLightingPass());
    EXPECT_EQ(40.0f, copy->LayerCullDistances()[4]);
    EXPECT_TRUE(copy->LayerCullSpherical());
    EXPECT_EQ(2, copy->TransparencySortMode());
    EXPECT_TRUE(copy->HDR());
    EXPECT_FALSE(copy->UseOcclusionCulling());
    EXPECT_EQ(0.05f, copy->GetStereoSeparation());
    EXPECT_EQ(4.0f, copy->GetStereoConvergence());
    EXPECT_EQ(1234, copy->GetTargetTextureID());
    // All 16 entries must match exactly: the copied size, aspect, near, far and orthographic flag
    // have to yield the same matrix as the source's.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(source->GetProjectionMatrix().m_Data[i], copy->GetProjectionMatrix().m_Data[i]) << i;
}

// Perspective: twice the far distance times the tangent of half the field of view, times the aspect.
TEST_F(CameraSettingsTest, TheFarPlaneWidthSpansThePixelRectsBottomRow)
{
    Camera* camera = MakeCamera();
    // The 200 by 100 rectangle gives aspect 2. At 90 degrees the half angle's tangent is 1, so the
    // width is 2 * 10 * 1 * 2 = 40.
    camera->SetPixelRect(Rectf(0, 0, 200, 100));
    camera->SetFieldOfView(90);
    camera->SetFar(10);
    EXPECT_NEAR(40.0f, camera->CalculateFarPlaneWorldSpaceLength(), 1e-3f);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3);
    // 2 * 3 * 2 = 12; the far distance of 10 plays no part.
    EXPECT_NEAR(12.0f, camera->CalculateFarPlaneWorldSpaceLength(), 1e-3f)
        << "orthographic: twice the size times the aspect";
}

TEST_F(CameraSettingsTest, ResetToDefaultsRestoresTheSerializedDefaults)
{
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(10);
    camera->SetClearFlags(Camera::kDontClear);
    camera->SetTargetDisplay(3);
    camera->ResetToDefaults();
    EXPECT_FLOAT_EQ(60, camera->GetFieldOfView());
    EXPECT_FLOAT_EQ(0.3f, camera->GetNear());
    EXPECT_FLOAT_EQ(1000, camera->GetFar());
    // The cast gives both sides the same unsigned type, as the getter returns the flags as a
    // number.
    EXPECT_EQ(static_cast<uint32_t>(Camera::kSkybox), camera->GetClearFlags());
    EXPECT_EQ(0u, camera->GetTargetDisplay());
    EXPECT_FLOAT_EQ(49.0f / 255.0f, camera->GetBackgroundColor().r);
    EXPECT_FLOAT_EQ(5.0f / 255.0f, camera->GetBackgroundColor().a);
}

TEST_F(CameraSettingsTest, HDRCameraWarnsWhenTheDeviceCannotRenderHDRTextures)
{
    Camera* camera = MakeCamera();
    camera->HDR() = true;
    RecordingGfxDevice& device = MakeRecordingGfxDeviceCurrent();
    // The format doubles as the index into the caps table that the loop below switches.
    const int format = device.GetDefaultHDRRTFormat();
    // The caps are global, so the entry is kept and written back for later tests.
    const uint8_t saved = GetGraphicsCaps().supportsRenderTextureFormat[format];
    for (bool supported : {true, false})
    {
        GetGraphicsCaps().supportsRenderTextureFormat[format] = supported;
        // A new capture per pass keeps a warning from one case out of the next.
        LogCapture log;
        camera->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(!supported, log.Contains("HDR RenderTexture format is not supported on this platform."));
        // The camera warns but leaves the setting on, so the user's choice is not lost on a device
        // without support.
        EXPECT_TRUE(camera->HDR());
    }
    GetGraphicsCaps().supportsRenderTextureFormat[format] = saved;
    ResetGfxDeviceGlobals();
}

class CameraQualitySettingsTest : public CameraTest
{
  protected:
    // The test makes a QualitySettings by its class ID, so that class has to be registered along
    // with the camera's.
    void RegisterMoreClasses() override { RegisterPlayerAndQualitySettingsClasses(); }
};

TEST_F(CameraQualitySettingsTest, HDRCameraWarnsWhenForwardAntiAliasingRulesHDROut)
{
    Camera* camera = MakeCamera();
    camera->HDR() = true;
    // Made by hand and put into the manager context, where the camera's check finds it; the test
    // owns it and destroys it at the end.
    QualitySettings* quality =
        static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    quality->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
    // It takes both conditions to warn: 4 samples in forward do, while no samples in forward, or 4
    // samples with the vertex path, do not.
    const struct
    {
        int antiAliasing, path;
        bool warns;
    } cases[] = {{4, Camera::kRenderPathForward, true},
                 {0, Camera::kRenderPathForward, false},
                 {4, Camera::kRenderPathVertex, false}};
    for (const auto& c : cases)
    {
        // Edits the current quality level in place, so the next AwakeFromLoad sees the new sample
        // count.
        quality->GetLevels()[size_t(quality->GetCurrentIndex())].antiAliasing = c.antiAliasing;
        camera->SetRenderingPathSetting(c.path);
        LogCapture log;
        camera->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(c.warns, log.Contains("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. "
                                        "This camera will render without HDR buffers."))
            << c.antiAliasing << " " << c.path;
        EXPECT_TRUE(camera->HDR());
    }
    // The context is cleared first, so that it does not point at a destroyed manager.
    SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
    DestroySingleObject(quality);
}
} // namespace
