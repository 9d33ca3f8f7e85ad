/*
 * Tests the webcam texture and its base video texture against a fake camera and a graphics device
 * that records its calls. The fixture installs both; a test then plays a texture, which makes the
 * texture create a capture through the service table, and pushes frames in by hand. A frame
 * travels from the fake capture through the record given at creation to the texture, and the
 * per-frame pass or a pixel read then picks it up. The services reach the camera through one
 * global pointer, so the fixture has to install its camera before any texture is used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Sound/SoundClasses.h"
#include "Runtime/Sound/SoundReset.h"
#include "Runtime/Sound/Video/CameraCaptureServices.h"
#include "Runtime/Sound/Video/WebCamTexture.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The shell's camera capture as a table of cameras, each with the frame it last delivered.
struct FakeCamera
{
    struct Device
    {
        std::string name;
        bool front = false;
    };
    // Stands behind the opaque controller handle. The first fields keep what the texture asked
    // for; the frame fields are filled when a test delivers a frame.
    struct Capture
    {
        int device = 0, width = 0, height = 0, fps = 0;
        void* record = nullptr;
        bool running = false;
        int frameWidth = 0, frameHeight = 0;
        std::vector<uint32_t> frame; // bottom row first
        int reads = 0;
    };
    std::vector<Device> devices;
    // Heap objects whose addresses serve as the controller handles. An entry lives from create to
    // stop, so an empty list means that no capture is left running or paused.
    std::vector<Capture*> live;
    // Copies taken at creation, which is why a request can still be checked after its capture was
    // stopped and deleted.
    std::vector<Capture> created; // the requests, in order
    bool textureCache = false;
};
// The service lambdas below capture nothing, so this is how they find the current test's camera.
// It points at a fixture member and is set again for each test.
FakeCamera* s_Camera = nullptr;

// Undoes the cast made in create. The handle is never used as a real controller, only turned back
// into the fake capture it came from.
FakeCamera::Capture* CaptureOf(CameraCaptureController* controller)
{
    return reinterpret_cast<FakeCamera::Capture*>(controller);
}

void InstallFakeCamera(FakeCamera& camera)
{
    s_Camera = &camera;
    CameraCaptureServices& services = GetCameraCaptureServices();
    services.listDevices = [](void* list, CameraCaptureServices::AddDevice add)
    {
        // The order of this list gives each camera its index, the number that create later
        // receives.
        for (const FakeCamera::Device& device : s_Camera->devices)
            add(list, device.name.c_str(), device.front);
    };
    services.create = [](int index, int width, int height, int fps, void* record) -> CameraCaptureController*
    {
        FakeCamera::Capture capture;
        capture.device = index;
        capture.width = width;
        capture.height = height;
        capture.fps = fps;
        capture.record = record;
        s_Camera->created.push_back(capture);
        // Each capture gets its own allocation, so its handle stays valid when the list grows or
        // another capture is removed.
        s_Camera->live.push_back(new FakeCamera::Capture(capture));
        return reinterpret_cast<CameraCaptureController*>(s_Camera->live.back());
    };
    services.start = [](CameraCaptureController* c) { CaptureOf(c)->running = true; };
    services.pause = [](CameraCaptureController* c) { CaptureOf(c)->running = false; };
    services.stop = [](CameraCaptureController* c)
    {
        // Removes the entry before the object is deleted, so the list never holds a dangling
        // pointer. A capture is in the list once, so skipping the element after an erased one
        // loses nothing.
        for (size_t i = 0; i < s_Camera->live.size(); ++i)
            if (s_Camera->live[i] == CaptureOf(c))
                s_Camera->live.erase(s_Camera->live.begin() + i);
        delete CaptureOf(c);
    };
    services.frameSize = [](CameraCaptureController* c, int* w, int* h)
    {
        *w = CaptureOf(c)->frameWidth;
        *h = CaptureOf(c)->frameHeight;
    };
    services.readToMemory = [](CameraCaptureController* c, void* destination, int w, int h)
    {
        FakeCamera::Capture* capture = CaptureOf(c);
        // The destination must have room for exactly the current frame. A mismatch leaves this
        // lambda before the copy, which writes the whole stored frame whatever `w` and `h` say.
        ASSERT_EQ(w, capture->frameWidth);
        ASSERT_EQ(h, capture->frameHeight);
        std::copy(capture->frame.begin(), capture->frame.end(), static_cast<uint32_t*>(destination));
        // Counts real copies, so a test can tell a cached pixel read from a new one.
        ++capture->reads;
    };
    // The angle and the flip differ from the 0 and false that a texture without a capture reports,
    // so a test can see which of the two answered.
    services.videoRotationDeg = [](CameraCaptureController*) { return 90; };
    services.isFlipped = [](CameraCaptureController*) { return true; };
    services.hasCameraTextureCache = [] { return s_Camera->textureCache; };
}

// The camera delivers a frame of `width` x `height` whose pixel i is `first + i`, as the native
// texture `native`.
void DeliverFrame(FakeCamera::Capture& capture, int width, int height, uint32_t first, uintptr_t native)
{
    // Size and pixels are in place before the callback, as the texture may ask for them from then
    // on.
    capture.frameWidth = width;
    capture.frameHeight = height;
    // Widened before multiplying, so the product is not computed in int.
    capture.frame.resize(size_t(width) * height);
    for (size_t i = 0; i < capture.frame.size(); ++i)
        capture.frame[i] = first + uint32_t(i);
    // The record is the one the texture passed to create, and it is the only link from a frame
    // back to its texture.
    WebCamTexture::OnCameraFrame(native, capture.record);
}

// A video texture of the base class's own behaviour, for the frame storage rules.
class PlainVideoTexture : public BaseVideoTexture
{
  public:
    // Made directly on the stack in the tests, not through Object::Produce.
    PlainVideoTexture() : BaseVideoTexture(kMemTexture) {}
    int GetClassID() const override { return ClassID::kTexture; }
    // Replaces the frame work with a counter, which shows whether the per-frame pass called this
    // texture.
    void UpdateFrame() override { ++updates; }
    int updates = 0;
};

class VideoTextureTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterTexturesTextClasses();
            RegisterSoundClasses();
        };
        hostOptions.installServices = [&] { InstallObjectsServices(); };
        StartEngineHost(hostOptions);
        ResetTexturesTextGlobals();
        ResetGraphicsCaps();
        // Set after the reset, so that the reset can't undo it. Tests of the rounded sizes
        // override it themselves.
        GetGraphicsCaps().npot = kNPOTFull;
        SetGfxDevice(&m_Device);
        // Back has index 0 and is the default for an empty name; Front has index 1.
        m_Camera.devices = {{"Back", false}, {"Front", true}};
        InstallFakeCamera(m_Camera);
    }
    void TearDown() override
    {
        std::vector<Object*> remaining;
        // Collects what the test left behind, such as the textures from MakeCamera, which no test
        // deletes itself.
        Object::FindObjectsOfType(0, &remaining, false);
        // Deletion comes first because destroying a texture is what should stop its capture, and
        // the check below relies on that. The recording device and the fake camera are still
        // installed at this point.
        DeleteObjectBatch(remaining);
        EXPECT_TRUE(m_Camera.live.empty()) << "a destroyed camera texture stops its capture";
        // The device is a member of this fixture, so the global pointer is cleared before the
        // member is destroyed.
        SetGfxDevice(nullptr);
        ResetSoundGlobals();
        ResetTexturesTextGlobals();
        ResetGraphicsCaps();
        Object::CleanupAllClasses();
        ResetObjectsServices();
        StopEngineHost();
    }

    // The caller need not free the result; TearDown does. An empty device name selects the first
    // camera.
    WebCamTexture* MakeCamera(const std::string& device = "")
    {
        WebCamTexture* texture = static_cast<WebCamTexture*>(
            Object::Produce(ClassID::kWebCamTexture, 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        texture->SetDeviceName(device);
        return texture;
    }
    // Counts the recorded calls that contain `fragment`; a call counts once, however often the
    // text occurs in it.
    size_t CallsWith(const std::string& fragment) const
    {
        size_t count = 0;
        for (const std::string& call : m_Device.Calls())
            count += call.find(fragment) != std::string::npos;
        return count;
    }

    RecordingGfxDevice m_Device;
    FakeCamera m_Camera;
};
} // namespace

TEST_F(VideoTextureTest, DeviceListMakesRepeatedNamesUnique)
{
    // The expected names follow from adding a rising number to the name that clashed. The third
    // "Cam" becomes "Cam 1", which is taken, and then "Cam 1 2". The last device is "Cam 1" from
    // the start, which is taken too, so it becomes "Cam 1 1".
    m_Camera.devices = {{"Cam", false}, {"Cam", true}, {"Cam", false}, {"Cam 1", false}};
    const std::vector<WebCamDeviceEntry> devices = WebCamTexture::ListDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Cam");
    EXPECT_EQ(devices[1].name, "Cam 1");
    // This is the front-facing camera of the list.
    EXPECT_EQ(devices[1].flags, 1);
    EXPECT_EQ(devices[2].name, "Cam 1 2");
    EXPECT_EQ(devices[3].name, "Cam 1 1");
    // Lookup goes by the unique names, so cameras that share a name can still be told apart.
    EXPECT_EQ(WebCamTexture::FindDeviceIndex("Cam 1 2"), 2);
    EXPECT_EQ(WebCamTexture::FindDeviceIndex(""), 0);

    LogCapture log;
    EXPECT_EQ(WebCamTexture::FindDeviceIndex("Side"), -1);
    EXPECT_TRUE(log.Contains("Cannot find webcam device Side.")) << log.All();
    m_Camera.devices.clear();
    // With no cameras even the empty name finds nothing, where it gave index 0 above.
    EXPECT_EQ(WebCamTexture::FindDeviceIndex(""), -1);
    EXPECT_TRUE(log.Contains("No available webcams are found. Either there is no webcam connected, or they are all "
                             "in use by other applications (like Skype)."))
        << log.All();
}

TEST_F(VideoTextureTest, DeviceNameFallsBackToTheFirstCameraOrThePlaceholder)
{
    WebCamTexture* texture = MakeCamera();
    EXPECT_EQ(texture->GetDeviceName(), "Back");
    texture->SetDeviceName("Front");
    EXPECT_EQ(texture->GetDeviceName(), "Front");
    m_Camera.devices.clear();
    EXPECT_EQ(MakeCamera()->GetDeviceName(), "no camera available.");
}

// Play creates the capture with the request as it then stands; a change while it runs waits for the
// next capture. Pause halts it, Stop releases it.
TEST_F(VideoTextureTest, CaptureFollowsPlayPauseAndStop)
{
    WebCamTexture* texture = MakeCamera("Front");
    texture->SetRequestedWidth(640);
    texture->SetRequestedHeight(480);
    texture->SetRequestedFPS(29.9f);
    EXPECT_TRUE(texture->IsReadable());
    texture->Play();
    ASSERT_EQ(m_Camera.created.size(), 1u);
    EXPECT_EQ(m_Camera.created[0].device, 1);
    EXPECT_EQ(m_Camera.created[0].width, 640);
    EXPECT_EQ(m_Camera.created[0].fps, 29) << "the rate truncates";
    EXPECT_TRUE(texture->IsCapturing());
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsReadable()) << "a capture makes the texture non-readable";
    ASSERT_EQ(m_Camera.live.size(), 1u);
    EXPECT_TRUE(m_Camera.live[0]->running);
    // The capture must hold the texture's own record, or its frames would reach another texture or
    // none.
    EXPECT_EQ(m_Camera.live[0]->record, texture->GetCaptureRecord());
    EXPECT_EQ(texture->GetCaptureRecord()->textureID, texture->GetTextureID());
    EXPECT_EQ(texture->GetVideoRotationAngle(), 90);
    EXPECT_TRUE(texture->IsVideoVerticallyMirrored());

    // Changed while the capture exists, so it has no effect on the resume below. It shows up only
    // in the second capture, after Stop.
    texture->SetRequestedWidth(1280);
    texture->Pause();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->IsCapturing());
    EXPECT_FALSE(m_Camera.live[0]->running);
    texture->Play();
    EXPECT_EQ(m_Camera.created.size(), 1u) << "a paused capture resumes";
    EXPECT_TRUE(m_Camera.live[0]->running);

    // Deletes the fake capture, so `live[0]` can't be used after this.
    texture->Stop();
    EXPECT_FALSE(texture->IsCapturing());
    EXPECT_TRUE(m_Camera.live.empty());
    EXPECT_EQ(texture->GetVideoRotationAngle(), 0) << "no capture answers as the base class";
    EXPECT_FALSE(texture->IsVideoVerticallyMirrored());
    texture->Play();
    ASSERT_EQ(m_Camera.created.size(), 2u);
    EXPECT_EQ(m_Camera.created[1].width, 1280);
}

TEST_F(VideoTextureTest, PlayWithoutACameraLogsAndStillPlays)
{
    m_Camera.devices.clear();
    WebCamTexture* texture = MakeCamera();
    LogCapture log;
    texture->Play();
    EXPECT_TRUE(log.Contains("No available webcams are found.")) << log.All();
    EXPECT_TRUE(m_Camera.created.empty());
    EXPECT_FALSE(texture->IsCapturing());
    // Playing and capturing are separate states: Play sets the first even when no capture could be
    // made.
    EXPECT_TRUE(texture->IsPlaying());
    BaseVideoTexture::UpdateAll(); // updated, but without a capture nothing happens
    EXPECT_EQ(texture->GetFrameBuffer(), nullptr);
}

// A frame re-points the texture id at the camera's native texture; the per-frame pass takes up its
// size and sampler once; pixel reads copy it at most once; stopping detaches the id before the
// capture frees its textures.
TEST_F(VideoTextureTest, FramesReachTheTextureAndReadBackOncePerFrame)
{
    WebCamTexture* texture = MakeCamera();
    texture->Play();
    // Refers to the heap object, which stays put until Stop deletes it.
    FakeCamera::Capture& capture = *m_Camera.live[0];
    EXPECT_EQ(texture->GetFrameBuffer(), nullptr) << "nothing to read before the first frame";

    m_Device.ClearCalls();
    DeliverFrame(capture, 3, 2, 100, 77);
    // Checked before the per-frame pass, so the callback itself must have re-pointed the id.
    EXPECT_EQ(GetGLTextureNameMap().Find(texture->GetTextureID()), 77u);
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(texture->GetDataWidth(), 3);
    EXPECT_EQ(texture->GetDataHeight(), 2);
    EXPECT_EQ(CallsWith("SetTexture("), 1u);
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(CallsWith("SetTexture("), 1u) << "only a new frame is taken up";
    EXPECT_FALSE(texture->DidUpdateThisFrame());

    const uint32_t* pixels = texture->GetFrameBuffer();
    ASSERT_NE(pixels, nullptr);
    // The 3 x 2 frame starts at 100, so its six pixels are 100 to 105 and index 5 is the last.
    EXPECT_EQ(pixels[0], 100u);
    EXPECT_EQ(pixels[5], 105u);
    // A second read of the same frame must be served from the buffer, so the count stays at 1.
    texture->GetFrameBuffer();
    EXPECT_EQ(capture.reads, 1);

    DeliverFrame(capture, 3, 2, 200, 78);
    // No per-frame pass ran since the delivery, so the read itself has to notice the new frame.
    EXPECT_EQ(texture->GetFrameBuffer(), pixels) << "a frame of the same size reuses the buffer";
    EXPECT_EQ(pixels[0], 200u);
    DeliverFrame(capture, 4, 4, 300, 77);
    EXPECT_EQ(GetGLTextureNameMap().Find(texture->GetTextureID()), 77u) << "the id follows the latest frame";
    // Fetched again because a 4 x 4 frame needs more room than the old buffer had; `pixels` is not
    // used from here on. The frame starts at 300, so index 15, its last pixel, is 315.
    const uint32_t* larger = texture->GetFrameBuffer();
    EXPECT_EQ(larger[15], 315u);
    EXPECT_EQ(texture->GetBufferWidth(), 4);
    // One copy for each of the three delivered frames.
    EXPECT_EQ(capture.reads, 3);

    texture->Pause();
    EXPECT_EQ(texture->GetFrameBuffer()[15], 315u) << "a paused camera keeps its last frame";

    texture->Stop();
    EXPECT_EQ(GetGLTextureNameMap().Find(texture->GetTextureID()), 0u) << "the id no longer names the camera's texture";
    EXPECT_EQ(texture->GetFrameBuffer(), nullptr);
}

TEST_F(VideoTextureTest, ReadableChangesAreRefusedWhilePlayingOrWithoutATextureCache)
{
    WebCamTexture* texture = MakeCamera();
    LogCapture log;
    // The fake starts without a texture cache, so this request is refused and the texture stays
    // readable.
    texture->SetReadable(false);
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_TRUE(log.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
    m_Camera.textureCache = true;
    texture->SetReadable(false);
    EXPECT_FALSE(texture->IsReadable());
    texture->Play();
    // The cache is present now, so only the running playback can be the reason for this refusal.
    texture->SetReadable(true);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_TRUE(log.Contains("Can't change readable state while already playing.")) << log.All();
}

// With non-power-of-two support a frame storage is the picture's size; without, the texture rounds
// up and the buffer gets one margin row and column, filled from the picture's last row and column.
TEST_F(VideoTextureTest, FrameStorageSizesAndMargins)
{
    struct Case
    {
        int npot, width, height, textureWidth, textureHeight, bufferWidth, bufferHeight;
    };
    // In the second case 100 x 50 rounds up to 128 x 64, leaving room for a margin on both axes.
    // In the third the width of 64 is already a power of two, so only the height gets a margin
    // row, 50 + 1 = 51.
    const Case cases[] = {{kNPOTFull, 100, 50, 100, 50, 100, 50},
                          {kNPOTNone, 100, 50, 128, 64, 101, 51},
                          {kNPOTNone, 64, 50, 64, 64, 64, 51}};
    for (const Case& c : cases)
    {
        GetGraphicsCaps().npot = c.npot;
        PlainVideoTexture texture;
        // Calls are counted per case, so those of the previous one are dropped.
        m_Device.ClearCalls();
        texture.AllocateFrameStorage(c.width, c.height);
        EXPECT_EQ(texture.GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture.GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(texture.GetBufferWidth(), c.bufferWidth);
        EXPECT_EQ(texture.GetBufferHeight(), c.bufferHeight);
        // The part of the texture that the picture covers: 100 / 128 = 0.78125 in the second case,
        // and 1 where nothing was rounded.
        EXPECT_FLOAT_EQ(texture.GetUVScaleX(), float(c.width) / c.textureWidth);
        // Four bytes a pixel over the texture's size, not the buffer's: 128 x 64 x 4 = 32768.
        EXPECT_EQ(texture.GetMemorySize(), c.textureWidth * c.textureHeight * 4);
        EXPECT_EQ(CallsWith("UploadTexture2D(" + std::to_string(texture.GetTextureID()) + ", 2, " +
                            std::to_string(c.textureWidth * c.textureHeight * 4) + " bytes"),
                  1u);
        EXPECT_TRUE(texture.DidUpdateThisFrame());
        uint32_t* pixels = texture.GetFrameBuffer();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels[0], 255u) << "filled with opaque black";

        // Rows are spaced by the buffer's width, which includes the margin column, and not by the
        // picture's.
        const int w = texture.GetBufferWidth();
        // Marks the picture's last pixel, which belongs to both the last row and the last column.
        // In the second case that is 49 x 101 + 99 = 5048, and its copies are expected at 5149 in
        // the margin row and at 5049 in the margin column.
        pixels[size_t(c.height - 1) * w + (c.width - 1)] = 7;
        texture.UploadFrame();
        if (c.bufferHeight > c.height)
        {
            EXPECT_EQ(pixels[size_t(c.height) * w + (c.width - 1)], 7u) << "last row copied into the margin";
        }
        if (c.bufferWidth > c.width)
        {
            EXPECT_EQ(pixels[size_t(c.height - 1) * w + c.width], 7u) << "last column copied into the margin";
        }
        EXPECT_EQ(CallsWith("UploadTextureSubData2D"), 1u);
    }
}

TEST_F(VideoTextureTest, FrameStorageRefusesSizesThatOverflow)
{
    GetGraphicsCaps().npot = kNPOTFull;
    PlainVideoTexture texture;
    LogCapture log;
    // The product is 2^40, which does not fit in 32 bits.
    texture.AllocateFrameStorage(1 << 20, 1 << 20);
    EXPECT_TRUE(log.Contains("integer overflow in multiplication")) << log.All();
    EXPECT_EQ(texture.GetFrameBuffer(), nullptr);
    // Caught by a different check, whose message can't be mistaken for the one already in the log.
    texture.AllocateFrameStorage(2, 0x7fffffff);
    EXPECT_TRUE(log.Contains("integer overflow in addition")) << log.All();
}

// The per-frame pass clears every texture's flag and updates the playing ones; level loads pause and
// quitting stops every video texture.
TEST_F(VideoTextureTest, TheListPassesReachEveryLiveTexture)
{
    // Textures alive before the test are counted in, so the checks compare with this number and
    // not with zero.
    const int before = BaseVideoTexture::LiveCount();
    PlainVideoTexture playing, idle;
    EXPECT_EQ(BaseVideoTexture::LiveCount(), before + 2);
    playing.Play();
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(playing.updates, 1);
    EXPECT_EQ(idle.updates, 0);
    BaseVideoTexture::PauseAll();
    EXPECT_FALSE(playing.IsPlaying());
    // Started again so that StopAll has a playing texture to act on; PauseAll has just halted it.
    playing.Play();
    BaseVideoTexture::StopAll();
    EXPECT_FALSE(playing.IsPlaying());
    {
        // Enters the list on construction and must leave it on destruction, or later passes would
        // reach a dead object.
        PlainVideoTexture gone;
    }
    EXPECT_EQ(BaseVideoTexture::LiveCount(), before + 2);
}

// On Metal the capture's texture id shows a placeholder until the first frame, and frames are taken
// up without OpenGL ES sampler calls.
TEST_F(VideoTextureTest, OnMetalACaptureShowsThePlaceholderUntilFramesArrive)
{
    RecordingGfxDevice metal(kGfxRendererMetal);
    SetGfxDevice(&metal);
    // Static because the lambda below captures nothing, and cleared because it would keep its
    // entries if the test ran again in the same process.
    static std::vector<TextureID> placeholders;
    placeholders.clear();
    GetCameraCaptureServices().attachMetalPlaceholderTexture = [](TextureID id) { placeholders.push_back(id); };
    WebCamTexture* texture = MakeCamera();
    texture->Play();
    // Play alone must attach the placeholder, as no frame has been delivered yet.
    ASSERT_EQ(placeholders.size(), 1u);
    EXPECT_EQ(placeholders[0], texture->GetTextureID());
    DeliverFrame(*m_Camera.live[0], 2, 2, 0, 5);
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(texture->GetDataWidth(), 2);
    for (const std::string& call : metal.Calls())
        EXPECT_EQ(call.find("SetTexture"), std::string::npos) << call;
    texture->Stop();
    // Puts the fixture's device back before `metal` goes out of scope, as the global pointer would
    // otherwise outlive it.
    SetGfxDevice(&m_Device);
}
