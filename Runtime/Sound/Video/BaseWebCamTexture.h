#pragma once
// A video texture fed by a camera: the capture request (device name, width, height, frame rate),
// read only when a capture is created, so changing it while one runs has no effect on it. Not a
// registered class of its own. Main thread only.
#include <string>

#include "Runtime/Sound/Video/BaseVideoTexture.h"

class BaseWebCamTexture : public BaseVideoTexture
{
  public:
    explicit BaseWebCamTexture(MemLabel label) : BaseVideoTexture(label) {}

    virtual bool IsCapturing() const = 0;

    int GetRequestedWidth() const { return m_RequestedWidth; }
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    // Frames per second; 0 leaves the rate to the camera.
    float GetRequestedFPS() const { return m_RequestedFPS; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    const std::string& GetStoredDeviceName() const { return m_DeviceName; }
    void SetDeviceName(const std::string& name) { m_DeviceName = name; }

  private:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
};
