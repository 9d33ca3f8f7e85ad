/*
 * Follows the main view's size and content orientation and keeps the main display's surface in
 * step with them. Layout only marks the surface as stale; the rebuild happens in DidRotate or in
 * the check before a frame, and both go through RecreateGLESSurface, which clears the mark. That
 * method gathers the current settings, shows them to the render plugin, rebuilds the display and
 * then passes the resulting size to the engine and to the view's own image. Touches take a
 * separate path, copied from a platform batch into engine records and sent on by phase.
 */
#include "Classes/UI/NorvoView.h"

#include <cmath>
#include <vector>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/TouchBatch.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
const uint32_t kMarker = 0xf1faeeffu;
const int kMarkerWidth = 16;
const int kMarkerStep = 8; // pixels a frame
} // namespace

const char kNorvoViewWillRotate[] = "kNorvoViewWillRotate";
const char kNorvoViewDidRotate[] = "kNorvoViewDidRotate";

void NorvoView::InitFromMainScreen(int pixelWidth, int pixelHeight, int orientation)
{
    SetBounds(pixelWidth, pixelHeight);
    // The desktop window is held as it is shaped: that is the content's first orientation.
    m_CurOrientation = orientation;
    SetSensorContentOrientation(orientation);
    SetMultiTouchEnabled(true);
    OnUpdateSurfaceSize(pixelWidth, pixelHeight);
}

void NorvoView::OnUpdateSurfaceSize(double width, double height)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    // The size is scaled and its fraction dropped: a width of 100.3 at scale 2 gives 200.6 and is
    // reported as 200.
    const unsigned w = static_cast<unsigned>(std::trunc(width * ContentScale()));
    const unsigned h = static_cast<unsigned>(std::trunc(height * ContentScale()));
    // An orientation not yet set (0), or any other value outside 1 to 4, is reported as portrait.
    const int orientation = m_CurOrientation >= 1 && m_CurOrientation <= 4 ? m_CurOrientation : 1;
    NorvoReportViewSize(static_cast<int>(w), static_cast<int>(h), orientation);
}

void NorvoView::LayoutSubviews()
{
    // This comparison has to come before OnUpdateSurfaceSize, which overwrites the stored size;
    // after it the two would agree and a resize would go unnoticed.
    if (m_SurfaceWidth != BoundsWidth() || m_SurfaceHeight != BoundsHeight())
        m_RecreateView = true;
    OnUpdateSurfaceSize(BoundsWidth(), BoundsHeight());
}

void NorvoView::WillRotateTo(int orientation)
{
    // Stored before the layout that follows the turn, so the new size is reported together with
    // the new orientation.
    m_CurOrientation = orientation;
    // The sensors turn with the content from the start of the rotation.
    SetSensorContentOrientation(orientation);
    RenderPluginDelegate* delegate = GetAppRenderDelegate();
    if (delegate && delegate->Answers(kRenderPluginOrientationChange))
        delegate->OnOrientationChange(orientation);
    NotificationCenter::Default().Post(kNorvoViewWillRotate, this);
}

void NorvoView::DidRotate()
{
    // The mark is set when layout found new bounds. A half turn that keeps the bounds needs no
    // rebuild here.
    if (m_RecreateView)
    {
        RecreateGLESSurface();
        // The rebuilt surface's first frame was not shown: one more that is.
        if (AppControllerGameUIShown() && !NorvoIsPaused())
            AppControllerRenderFrame();
    }
    NotificationCenter::Default().Post(kNorvoViewDidRotate, this);
}

void NorvoView::RecreateGLESSurfaceIfNeeded()
{
    int rw = 0, rh = 0, sw = 0, sh = 0;
    NorvoGetRenderingResolution(&rw, &rh);
    NorvoGetSystemResolution(&sw, &sh);
    const int m = NorvoAntiAliasingLevel();
    const NorvoDisplaySurfaceBase* surface = DisplayManager::Instance().MainDisplay()->Surface();
    // The surface stays only if all of this agrees and no rebuild is pending; a missing surface
    // also leads to a rebuild. The sample count is left out where multisampling is not possible,
    // since a count that cannot be met would ask for a rebuild on every call. Comparing the flags
    // with 0 makes any non-zero value count as true.
    if (surface && (surface->use32bitColor != 0) == NorvoUse32BitDisplayBuffer() &&
        (surface->use24bitDepth != 0) == NorvoUse24BitDepthBuffer() && surface->targetW == unsigned(rw) &&
        surface->targetH == unsigned(rh) && surface->systemW == unsigned(sw) && surface->systemH == unsigned(sh) &&
        (!GetGlesSurfaceCapabilities().canMultisample || surface->msaaSamples == m) && !m_RecreateView)
        return;
    RecreateGLESSurface();
}

void NorvoView::RecreateGLESSurface()
{
    if (!AppControllerGraphicsReady())
    {
        // With the mark dropped, a later rebuild comes from a difference in settings or sizes, or
        // from a new change of bounds.
        m_RecreateView = false;
        return;
    }
    RenderingSurfaceParams params;
    params.msaaSamples = NorvoAntiAliasingLevel();
    NorvoGetRenderingResolution(&params.renderW, &params.renderH);
    params.use32bitColor = NorvoUse32BitDisplayBuffer();
    params.use24bitDepth = NorvoUse24BitDepthBuffer();
    params.useCVTextureCache = false;
    RenderPluginDelegate* delegate = GetAppRenderDelegate();
    // The plugin gets the parameters after they are filled in and before they are used, so
    // whatever it changes there reaches RecreateSurface.
    if (delegate && delegate->Answers(kRenderPluginBeforeSurfaceRecreate))
        delegate->OnBeforeMainDisplaySurfaceRecreate(&params);
    DisplayConnection& main = *DisplayManager::Instance().MainDisplay();
    main.RecreateSurface(params);
    const NorvoDisplaySurfaceBase* surface = main.Surface();
    // The size is read back from the built surface, not taken from the parameters, so the engine
    // and m_Frame follow what was really made.
    NorvoSetMainDisplayBuffers(static_cast<int>(surface->targetW), static_cast<int>(surface->targetH));
    if (m_Frame.width != int(surface->targetW) || m_Frame.height != int(surface->targetH))
        m_Frame.Resize(static_cast<int>(surface->targetW), static_cast<int>(surface->targetH));
    if (delegate && delegate->Answers(kRenderPluginAfterSurfaceRecreate))
        delegate->OnAfterMainDisplaySurfaceRecreate();
    // The new surface's first frame renders but is not presented.
    if (AppControllerGameUIShown())
        AppControllerRenderUnpresentedFrame();
    m_RecreateView = false;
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
            // Only a finger that is just beginning can be adopted. If A begins, B begins and A
            // then lifts, B stays ignored while it moves, because its phase is no longer
            // kTouchBegan; the next new finger is adopted instead.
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
    // The finger is let go only after both lists are built, since its own final record must still
    // pass the filters above. This also runs with multiple touch on, so a finger adopted before
    // the switch changed is released too. The >= test depends on the order of the phase values.
    for (const UITouchRecord& t : batch.touches)
        if (t.touch == m_SoleTouch && t.phase >= kTouchEnded)
            m_SoleTouch = nullptr;
    if (touches.empty())
        return;
    // The first record's phase picks the call for the whole batch, so a batch is expected to hold
    // touches of a single phase.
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

void NorvoView::DrawFrame(uint32_t frameNumber)
{
    m_Frame.Fill(kNorvoViewBackground);
    // At exactly the marker's width the remainder below would divide by zero, so such narrow
    // images keep the plain background.
    if (m_Frame.width <= kMarkerWidth)
        return;
    // At width 116 the range is 100: frame 12 starts at 96, frame 13 at 104 % 100 = 4. The start
    // is at most 99, so the marker's last column is 114 and stays inside the row.
    const int left =
        static_cast<int>((frameNumber * kMarkerStep) % static_cast<uint32_t>(m_Frame.width - kMarkerWidth));
    for (int y = 0; y < m_Frame.height; ++y)
        for (int x = left; x < left + kMarkerWidth; ++x)
        {
            // Four bytes a pixel, rows without padding. The cast widens the product before it is
            // multiplied out.
            uint8_t* p = &m_Frame.rgba[(static_cast<size_t>(y) * m_Frame.width + x) * 4];
            p[0] = uint8_t(kMarker >> 24);
            p[1] = uint8_t(kMarker >> 16);
            p[2] = uint8_t(kMarker >> 8);
            p[3] = uint8_t(kMarker);
        }
}
