#pragma once
// The texture that shows a device camera: drives one camera capture of the shell (through
// CameraCaptureServices), takes each camera frame as the native device texture its id names, without
// a copy, and copies a frame into its frame buffer only when scripts read pixels (at most once per
// camera frame). Created idle; Play creates the capture (with the request as it then stands) and
// starts it, Pause halts its frames, Stop releases it and the frame buffer. Destroying a capturing
// texture stops its capture first, so the shell never writes a freed frame record. Main thread only:
// the shell delivers frames on the main queue.
//
//     WebCamTexture* camera = ...;            // made by the class registry or from script
//     camera->Play();                          // frames now arrive through OnCameraFrame
//     BaseVideoTexture::UpdateAll();           // once per frame: the id follows the latest frame
//     uint32_t* bgra = camera->GetFrameBuffer(); // the frame, bottom row first
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Sound/Video/BaseWebCamTexture.h"

class CameraCaptureController;

// Shared with the shell's capture, which keeps a pointer to it while the capture runs and hands it
// back with every frame.
struct WebCamCaptureRecord
{
    CameraCaptureController* controller = nullptr;
    uintptr_t nativeFrameTexture = 0;
    TextureID textureID = 0;
    uint8_t newFrame = 0;
    uint8_t frameRead = 0;
};

struct WebCamDeviceEntry
{
    std::string name;
    int flags = 0; // 1: front-facing
};

class WebCamTexture : public BaseWebCamTexture
{
    NORVO_DECLARE_OBJECT_CLASS(WebCamTexture, ClassID::kWebCamTexture, Texture)

  public:
    explicit WebCamTexture(MemLabel label);
    ~WebCamTexture() override;

    // The shell's video devices in system order; a repeated name gets " 1", " 2", ... appended until
    // it is unique.
    static std::vector<WebCamDeviceEntry> ListDevices();
    // The device index for a name ("" the first device); -1 with an error when there is none.
    static int FindDeviceIndex(const std::string& name);
    // The shell's frame delivery: the texture id of the record names the frame from now on.
    static void OnCameraFrame(uintptr_t nativeFrameTexture, void* record);

    void CreateCapture();
    // The stored name, else the first device's, else "no camera available.".
    std::string GetDeviceName() const;

    uint32_t* GetFrameBuffer() override;
    void UpdateFrame() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    TextureFormat GetFrameFormat() const override { return kTexFormatBGRA32; }
    bool MaySetReadable(bool readable) override;
    bool IsCapturing() const override { return m_CaptureCreated; }

    const WebCamCaptureRecord* GetCaptureRecord() const { return m_Capture; }

  private:
    // Ends the capture and frees its record; the texture id no longer names the capture's frames.
    void ReleaseCapture();

    bool m_CaptureCreated = false;
    WebCamCaptureRecord* m_Capture = nullptr;
};
