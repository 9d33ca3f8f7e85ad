#pragma once
// The main view: the window's content while the game runs. It reports its pixel size and the
// orientation of its content to the screen record, decides when the main display's rendering surface
// must be rebuilt and rebuilds it, keeps the orientation the content is shown in, and hands touches to
// the engine's touch table. Without a GL context (the shell's own tests) it draws a frame of its own:
// its background with a marker that moves with each frame. Main thread.
#include <cstdint>

#include "Classes/UI/NorvoRenderingView.h"
#include "Platform/UIKit/PixelImage.h"

struct UITouchBatch;

// The view's background (0xRRGGBBAA).
const uint32_t kNorvoViewBackground = 0x1d3557ffu;

extern const char kNorvoViewWillRotate[];
extern const char kNorvoViewDidRotate[];

class NorvoView : public NorvoRenderingView
{
  public:
    // The view's pixel size and the orientation the device is held in.
    void InitFromMainScreen(int pixelWidth, int pixelHeight, int orientation);

    int ContentOrientation() const { return m_CurOrientation; }
    void WillRotateTo(int orientation);
    void DidRotate();
    void LayoutSubviews() override;
    void OnUpdateSurfaceSize(double width, double height);
    bool NeedsRecreate() const { return m_RecreateView; }

    // Before every frame: rebuilds the surface when the wanted sizes, settings or the bounds changed.
    void RecreateGLESSurfaceIfNeeded();
    // Rebuilds the main display's surface with the current settings (Metal too, despite the name).
    void RecreateGLESSurface();

    // The shell's own frame, when no device draws.
    const PixelImage& Frame() const { return m_Frame; }
    void DrawFrame(uint32_t frameNumber);

    // One batch of the window's touches on this view, handed to the engine's touch table. With the
    // engine's multiple-touch switch off only the first finger of a gesture goes on.
    void HandleTouches(const UITouchBatch& batch);

  private:
    const void* m_SoleTouch = nullptr;
    double m_SurfaceWidth = 0.0;
    double m_SurfaceHeight = 0.0;
    int m_CurOrientation = 0;
    bool m_RecreateView = false;
    PixelImage m_Frame;
};
