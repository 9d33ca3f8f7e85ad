#include "Classes/UI/NorvoView.h"

#include <vector>

#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Platform/UIKit/TouchBatch.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
const uint32_t kMarker = 0xf1faeeffu;
const int kMarkerWidth = 16;
const int kMarkerStep = 8; // pixels a frame
} // namespace

void NorvoView::InitFromMainScreen(int pixelWidth, int pixelHeight, int orientation)
{
    SetBounds(pixelWidth, pixelHeight);
    m_ContentOrientation = orientation;
    SetSensorContentOrientation(orientation);
    SetMultiTouchEnabled(true);
}

void NorvoView::WillRotateTo(int orientation)
{
    m_PendingOrientation = orientation;
    // The sensors turn with the content from the start of the rotation.
    SetSensorContentOrientation(orientation);
}

void NorvoView::HandleTouches(const UITouchBatch& batch)
{
    const bool multi = IsMultiTouchEnabled();
    std::vector<PlatformTouch> touches;
    std::vector<const void*> all;
    const Vector2f bounds(static_cast<float>(BoundsWidth()), static_cast<float>(BoundsHeight()));
    for (const UITouchRecord& t : batch.touches)
    {
        if (!multi)
        {
            if (!m_SoleTouch && t.phase == kTouchBegan)
                m_SoleTouch = t.touch;
            if (t.touch != m_SoleTouch)
                continue;
        }
        PlatformTouch touch;
        touch.touch = t.touch;
        touch.view = this;
        touch.phase = t.phase;
        touch.tapCount = t.tapCount;
        touch.timestamp = t.timestamp;
        touch.viewBounds = bounds;
        touch.location = touch.mainLocation = Vector2f(t.x, t.y);
        touch.previousLocation = touch.mainPreviousLocation = Vector2f(t.previousX, t.previousY);
        touches.push_back(touch);
    }
    for (const void* touch : batch.allTouches)
        if (multi || touch == m_SoleTouch)
            all.push_back(touch);
    for (const UITouchRecord& t : batch.touches)
        if (t.touch == m_SoleTouch && t.phase >= kTouchEnded)
            m_SoleTouch = nullptr;
    if (touches.empty())
        return;
    switch (touches.front().phase)
    {
    case kTouchBegan:
        NorvoSendTouchesBegin(touches.data(), touches.size(), all.data(), all.size());
        break;
    case kTouchEnded:
        NorvoSendTouchesEnded(touches.data(), touches.size(), all.data(), all.size());
        break;
    case kTouchCanceled:
        NorvoSendTouchesCancelled(touches.data(), touches.size(), all.data(), all.size());
        break;
    default:
        NorvoSendTouchesMoved(touches.data(), touches.size(), all.data(), all.size());
        break;
    }
}

void NorvoView::DidRotate()
{
    if (m_PendingOrientation != 0)
        m_ContentOrientation = m_PendingOrientation;
    m_PendingOrientation = 0;
    RecreateSurface();
}

void NorvoView::RecreateSurface()
{
    NorvoReportViewSize(static_cast<int>(BoundsWidth()), static_cast<int>(BoundsHeight()), m_ContentOrientation);
    int width = 0, height = 0;
    NorvoGetRenderingResolution(&width, &height);
    m_Surface.Resize(width, height);
    NorvoSetMainDisplayBuffers(width, height);
}

void NorvoView::RecreateSurfaceIfNeeded()
{
    int width = 0, height = 0;
    NorvoGetRenderingResolution(&width, &height);
    if (width != m_Surface.width || height != m_Surface.height)
        RecreateSurface();
}

void NorvoView::DrawFrame(uint32_t frameNumber)
{
    m_Surface.Fill(kNorvoViewBackground);
    if (m_Surface.width <= kMarkerWidth)
        return;
    const int left =
        static_cast<int>((frameNumber * kMarkerStep) % static_cast<uint32_t>(m_Surface.width - kMarkerWidth));
    for (int y = 0; y < m_Surface.height; ++y)
        for (int x = left; x < left + kMarkerWidth; ++x)
        {
            uint8_t* p = &m_Surface.rgba[(static_cast<size_t>(y) * m_Surface.width + x) * 4];
            p[0] = uint8_t(kMarker >> 24);
            p[1] = uint8_t(kMarker >> 16);
            p[2] = uint8_t(kMarker >> 8);
            p[3] = uint8_t(kMarker);
        }
}
