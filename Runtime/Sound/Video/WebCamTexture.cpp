/*
 * Shows a camera's frames by pointing the texture id at the capture's native texture, and copies
 * them to memory only on request. Play creates the capture and its record; the record travels with
 * each frame to OnCameraFrame, which redirects the id and raises two flags. UpdateFrame consumes
 * one on the per-frame pass, and GetFrameBuffer uses the other to read each frame at most once.
 * Pause keeps the capture, while Stop and the destructor release it.
 */
#include "Runtime/Sound/Video/WebCamTexture.h"

#include <cmath>
#include <limits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Sound/Video/CameraCaptureServices.h"

NORVO_IMPLEMENT_OBJECT_CLASS(WebCamTexture)

namespace
{
const char kNoWebcams[] = "No available webcams are found. Either there is no webcam connected, or they are all in "
                          "use by other applications (like Skype).";

bool NameTaken(const std::vector<WebCamDeviceEntry>& devices, const std::string& name)
{
    for (const WebCamDeviceEntry& device : devices)
        if (device.name == name)
            return true;
    return false;
}

void AddDevice(void* list, const char* name, bool isFrontFacing)
{
    std::vector<WebCamDeviceEntry>& devices = *static_cast<std::vector<WebCamDeviceEntry>*>(list);
    WebCamDeviceEntry entry;
    entry.name = name ? name : "";
    entry.flags = isFrontFacing ? 1 : 0;
    // Names must be unique because devices are looked up by name. Suffixes add up: three cameras
    // called Cam become Cam, Cam 1 and Cam 1 2.
    for (int attempt = 1; NameTaken(devices, entry.name); ++attempt)
        entry.name += Format(" %d", attempt);
    devices.push_back(entry);
}

bool RendersWithMetal()
{
    return IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererMetal;
}
} // namespace

WebCamTexture::WebCamTexture(MemLabel label) : BaseWebCamTexture(label) {}

WebCamTexture::~WebCamTexture()
{
    // Has to happen here, before the base destructor deletes the texture id.
    ReleaseCapture();
}

std::vector<WebCamDeviceEntry> WebCamTexture::ListDevices()
{
    std::vector<WebCamDeviceEntry> devices;
    if (GetCameraCaptureServices().listDevices)
        GetCameraCaptureServices().listDevices(&devices, &AddDevice);
    return devices;
}

// The result is a position in a fresh listing, so it is meant for immediate use; the list may
// differ once a camera is plugged in or removed. An empty name picks the first device, and -1
// means an error was logged.
int WebCamTexture::FindDeviceIndex(const std::string& name)
{
    const std::vector<WebCamDeviceEntry> devices = ListDevices();
    if (name.empty())
    {
        if (!devices.empty())
            return 0;
        NORVO_ERROR(kNoWebcams);
        return -1;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name)
            return static_cast<int>(i);
    NORVO_ERROR(("Cannot find webcam device " + name + ".").c_str());
    return -1;
}

void WebCamTexture::OnCameraFrame(uintptr_t nativeFrameTexture, void* record)
{
    WebCamCaptureRecord* capture = static_cast<WebCamCaptureRecord*>(record);
    if (!capture)
        return;
    capture->nativeFrameTexture = nativeFrameTexture;
    // The two marks are separate because their readers are independent: a frame can be shown
    // without ever being read to memory, or read before the per-frame pass has seen it.
    capture->newFrame = 1;
    capture->frameRead = 0;
    if (IsGfxDevice())
        GetGfxDevice().RegisterNativeTexture(capture->textureID, static_cast<intptr_t>(nativeFrameTexture));
}

void WebCamTexture::CreateCapture()
{
    // While this is false CreateGpuTexture uploads no pixels, which leaves the id free to show the
    // capture's texture.
    m_IsReadable = false;
    const int index = FindDeviceIndex(GetStoredDeviceName());
    if (index == -1)
        return;
    const CameraCaptureServices& camera = GetCameraCaptureServices();
    // The record is made before the controller because its address goes into the create call and
    // comes back with every frame. It must stay at that address until the capture stops.
    m_Capture = new WebCamCaptureRecord();
    // Rates beyond an int are no request a camera can meet; they truncate to the largest.
    const float fps = GetRequestedFPS();
    // Converting a float outside int's range is undefined, so the range is tested first. 29.97
    // becomes 29, positive infinity the largest int, and NaN or negative infinity 0.
    const int wholeFps = std::isfinite(fps) && std::fabs(fps) < float(std::numeric_limits<int>::max())
                             ? static_cast<int>(fps)
                             : (fps > 0 ? std::numeric_limits<int>::max() : 0);
    m_Capture->controller =
        camera.create ? camera.create(index, GetRequestedWidth(), GetRequestedHeight(), wholeFps, m_Capture) : nullptr;
    m_Capture->textureID = GetTextureID();
    m_CaptureCreated = m_Capture->controller != nullptr;
    // On failure Stop deletes the record, so Play finds m_Capture null and does not try to start
    // it.
    if (!m_CaptureCreated)
        Stop();
    else if (RendersWithMetal() && camera.attachMetalPlaceholderTexture)
        camera.attachMetalPlaceholderTexture(GetTextureID());
}

void WebCamTexture::Play()
{
    // After a Pause the capture still exists and is only started again. Changed request values
    // therefore take effect only after a Stop.
    if (!m_Capture)
        CreateCapture();
    if (m_Capture && GetCameraCaptureServices().start)
        GetCameraCaptureServices().start(m_Capture->controller);
    m_IsPlaying = true;
}

void WebCamTexture::Pause()
{
    if (m_Capture && GetCameraCaptureServices().pause)
        GetCameraCaptureServices().pause(m_Capture->controller);
    m_IsPlaying = false;
}

void WebCamTexture::Stop()
{
    ReleaseCapture();
    ReleaseFrameBuffer();
    m_IsPlaying = false;
}

void WebCamTexture::ReleaseCapture()
{
    if (!m_Capture)
        return;
    // The id stops naming the capture's frame texture before the capture deletes it, so deleting the
    // id later can never delete a name the driver has handed out again.
    if (IsGfxDevice() && m_Capture->nativeFrameTexture)
        GetGfxDevice().RegisterNativeTexture(GetTextureID(), 0);
    // Stopped before the record is deleted, since the controller holds the record's address for
    // its frames.
    if (m_Capture->controller && GetCameraCaptureServices().stop)
        GetCameraCaptureServices().stop(m_Capture->controller);
    delete m_Capture;
    m_Capture = nullptr;
    m_CaptureCreated = false;
}

void WebCamTexture::UpdateFrame()
{
    // Without a new frame since the last pass everything stays as it is.
    if (!m_CaptureCreated || !m_Capture || !m_Capture->newFrame)
        return;
    if (GetCameraCaptureServices().frameSize)
        GetCameraCaptureServices().frameSize(m_Capture->controller, &m_VideoWidth, &m_VideoHeight);
    // The buffer size is 0 until the first frame, which then sets buffer and texture to the
    // camera's real size; that may differ from the requested one.
    if (m_BufferWidth == 0 || m_BufferHeight == 0)
    {
        m_BufferWidth = m_TextureWidth = m_VideoWidth;
        m_BufferHeight = m_TextureHeight = m_VideoHeight;
    }
    if (!RendersWithMetal() && IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        device.SetTexture(kShaderFragment, 0, 0, GetTextureID(), kTexDimension2D,
                          std::numeric_limits<float>::infinity());
        // In OpenGL filter and wrap modes belong to the texture object, and a new frame may have
        // put a different one behind the id, so they are set again for each frame.
        device.SetTextureParams(GetTextureID(), kTexDimension2D, kTexFilterBilinear, kTexWrapClamp, 1, false, 0);
    }
    m_Capture->newFrame = 0;
}

// Reads the camera on demand. The first call after a new frame copies it into the buffer, and
// later calls return the same pixels until OnCameraFrame clears frameRead. The pointer is good
// until the frame size changes or Stop frees the buffer.
uint32_t* WebCamTexture::GetFrameBuffer()
{
    if (!m_Capture || !m_Capture->controller)
        return BaseVideoTexture::GetFrameBuffer();
    if (m_Capture->frameRead)
        return BaseVideoTexture::GetFrameBuffer();
    const CameraCaptureServices& camera = GetCameraCaptureServices();
    int width = 0, height = 0;
    if (camera.frameSize)
        camera.frameSize(m_Capture->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    // Before the first frame there is nothing to read, and no buffer to read it into.
    if (width <= 0 || height <= 0)
        return nullptr;
    // The camera writes packed rows, so buffer and texture must match the frame exactly, without a
    // margin. A change from 640 x 480 to 1280 x 720 allocates anew, while equal sizes reuse the
    // buffer.
    if (!BaseVideoTexture::GetFrameBuffer() || m_TextureWidth != width || m_TextureHeight != height ||
        m_BufferWidth != width || m_BufferHeight != height)
    {
        m_BufferWidth = m_TextureWidth = width;
        m_BufferHeight = m_TextureHeight = height;
        AllocateExactFrameBuffer(width, height);
    }
    uint32_t* buffer = BaseVideoTexture::GetFrameBuffer();
    if (camera.readToMemory)
        camera.readToMemory(m_Capture->controller, buffer, width, height);
    m_Capture->frameRead = 1;
    return buffer;
}

// Without a running capture or a filled slot the base answer of 0 degrees holds.
int WebCamTexture::GetVideoRotationAngle() const
{
    if (!m_Capture || !m_Capture->controller || !GetCameraCaptureServices().videoRotationDeg)
        return BaseVideoTexture::GetVideoRotationAngle();
    return GetCameraCaptureServices().videoRotationDeg(m_Capture->controller);
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    if (!m_Capture || !m_Capture->controller || !GetCameraCaptureServices().isFlipped)
        return BaseVideoTexture::IsVideoVerticallyMirrored();
    return GetCameraCaptureServices().isFlipped(m_Capture->controller);
}

bool WebCamTexture::MaySetReadable(bool readable)
{
    if (IsPlaying())
    {
        NORVO_ERROR("Can't change readable state while already playing.");
        return false;
    }
    // Turning readability on needs no support from the system. Turning it off needs the texture
    // cache, and an empty slot counts as not having one.
    if (readable ||
        (GetCameraCaptureServices().hasCameraTextureCache && GetCameraCaptureServices().hasCameraTextureCache()))
        return true;
    NORVO_WARNING("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}

std::string WebCamTexture::GetDeviceName() const
{
    if (!GetStoredDeviceName().empty())
        return GetStoredDeviceName();
    // With no stored name this reports the device FindDeviceIndex would pick, the first in the
    // list. The name is not stored, so a later call may give another one.
    const std::vector<WebCamDeviceEntry> devices = ListDevices();
    return devices.empty() ? std::string("no camera available.") : devices.front().name;
}
