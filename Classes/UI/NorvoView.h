#pragma once
// The main view: the window's content while the game runs. It holds the frame the shell shows (no
// graphics device draws yet, so a frame is the view's background with a marker that moves with each
// frame), reports its size and orientation to the screen record, and rebuilds its surface when the
// wanted rendering size changes. Main thread.
#include <cstdint>

#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/PixelImage.h"

struct UITouchBatch;

// The view's background (0xRRGGBBAA), also the offscreen back buffer's first contents.
const uint32_t kNorvoViewBackground = 0x1d3557ffu;

class NorvoView : public ShellView
{
  public:
    // The view's pixel size and the orientation the device is held in.
    void InitFromMainScreen(int pixelWidth, int pixelHeight, int orientation);

    int ContentOrientation() const { return m_ContentOrientation; }
    void WillRotateTo(int orientation);
    void DidRotate();

    // Reports the view's size and builds the surface at the wanted rendering size; again only when
    // that size changed.
    void RecreateSurface();
    void RecreateSurfaceIfNeeded();
    const PixelImage& Surface() const { return m_Surface; }

    // The shell's own drawing of frame `frameNumber` into the surface.
    void DrawFrame(uint32_t frameNumber);

    // One batch of the window's touches on this view, handed to the engine's touch table. With the
    // engine's multiple-touch switch off only the first finger of a gesture goes on.
    void HandleTouches(const UITouchBatch& batch);

  private:
    const void* m_SoleTouch = nullptr;
    int m_ContentOrientation = 1;
    int m_PendingOrientation = 0;
    PixelImage m_Surface;
};
