#include "Classes/UI/NorvoView.h"

#include "Classes/Norvo/PlayerEntryPoints.h"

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
}

void NorvoView::WillRotateTo(int orientation)
{
    m_PendingOrientation = orientation;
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
