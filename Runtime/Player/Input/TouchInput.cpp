/*
 * Collects platform touches into a fixed table of slots and publishes them to readers one frame at
 * a time. ProcessTouchEvents updates the live slots as events arrive; InputFrameStep then settles
 * the phases, copies the slots to a snapshot and advances the frame counter. GetTouch and the
 * counts read the snapshot, so their answers do not change when events arrive in the middle of a
 * frame. InitializeInput must run first, since it sets the slot ids and starts the counter at 1.
 */
#include "Runtime/Player/Input/TouchInput.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/GameControllerInput.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchMouseEmulation.h"

namespace
{
// One slot. pub is what callers receive; touch identifies the platform's touch, is compared but
// never dereferenced, and is null in a free slot. frame is the input frame of the last update, and
// pendingPhase holds an end that waits for the next frame.
struct TouchRecord
{
    Touch pub;
    const void* touch;
    uint32_t frame;
    float timestamp;
    int32_t pendingPhase;
};

struct TouchState
{
    TouchRecord live[kMaxTouchCount];
    unsigned liveCount;
    TouchRecord snapshot[kMaxTouchCount];
    unsigned snapshotCount;
    // Written on the main thread only; the accelerometer's queue thread reads it.
    std::atomic<uint32_t> inputFrame;
    // Few views ever register; a small fixed set keeps event handling free of allocation.
    const void* mainCoordinateViews[8];
    const void* ignoredViews[8];
};

TouchState g_Touches;

bool IsFinished(int phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

// Empty entries are null, so without the first test a touch with no view would count as
// registered.
bool InViewSet(const void* const (&set)[8], const void* view)
{
    return view && std::find(std::begin(set), std::end(set), view) != std::end(set);
}

void RemoveFromViewSet(const void* (&set)[8], const void* view)
{
    std::replace(std::begin(set), std::end(set), view, static_cast<const void*>(nullptr));
}

bool AddToViewSet(const void* (&set)[8], const void* view)
{
    const void** free = std::find(std::begin(set), std::end(set), nullptr);
    if (free == std::end(set))
        return false;
    *free = view;
    return true;
}

// Trims free slots from the end and leaves holes, because a slot's index is its touch id. With
// slots 0 and 2 in use the count is 3; once slot 2 is freed it drops to 1.
void RecomputeLiveCount()
{
    unsigned count = g_Touches.liveCount;
    while (count > 0 && !g_Touches.live[count - 1].touch)
        --count;
    g_Touches.liveCount = count;
}

// Passes over a slot whose touch ended in this frame or has an end waiting. If the platform reuses
// the same pointer at once, the new touch gets its own slot and the old end is still reported.
TouchRecord* FindSlot(const void* touch, uint32_t cur)
{
    for (unsigned i = 0; i < g_Touches.liveCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        if (r.touch == touch && !IsFinished(r.pendingPhase) && (r.frame < cur || !IsFinished(r.pub.phase)))
            return &r;
    }
    return nullptr;
}

// Takes the lowest free slot, so ids are reused from the bottom. With every slot taken it returns
// null and RecordTouch drops the touch.
TouchRecord* TakeFreeSlot(const void* touch)
{
    for (unsigned i = 0; i < kMaxTouchCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        if (r.touch)
            continue;
        r.touch = touch;
        g_Touches.liveCount = std::max(g_Touches.liveCount, i + 1);
        return &r;
    }
    return nullptr;
}

// The first event of a frame clears the sums and sets the phase; later ones in that frame leave
// the sums to grow and change the phase only where it matters. A move after a began therefore
// stays began.
void ApplyPhase(TouchRecord& r, const PlatformTouch& t, uint32_t cur)
{
    const int p = t.phase;
    if (p == kTouchBegan)
    {
        r.timestamp = static_cast<float>(t.timestamp);
        r.pub.delta = Vector2f();
        r.pub.deltaTime = 0.0f;
        r.pub.tapCount = 0;
        r.pub.phase = kTouchBegan;
        r.pendingPhase = 0;
    }
    else if (r.frame < cur)
    {
        r.pub.delta = Vector2f();
        r.pub.deltaTime = 0.0f;
        r.pub.tapCount = 0;
        r.pub.phase = p;
        r.pendingPhase = 0;
    }
    else if (IsFinished(p))
    {
        // An end in the frame of the began waits a frame, so scripts see the began first.
        if (r.pub.phase == kTouchBegan)
            r.pendingPhase = p;
        else
            r.pub.phase = p;
    }
    else if (p == kTouchMoved && r.pub.phase == kTouchStationary)
        r.pub.phase = kTouchMoved;
}

void RecordTouch(const PlatformTouch& t, const TouchScreenGeometry& geometry, uint32_t cur)
{
    TouchRecord* r = FindSlot(t.touch, cur);
    if (!r)
        r = TakeFreeSlot(t.touch);
    if (!r)
        return;
    ApplyPhase(*r, t, cur);

    const bool inMainView = InViewSet(g_Touches.mainCoordinateViews, t.view);
    // Views registered with mode 1 are measured in main view coordinates; bounds and both points
    // must come from the same space.
    const Vector2f bounds = inMainView ? geometry.mainViewBounds : t.viewBounds;
    const Vector2f location = inMainView ? t.mainLocation : t.location;
    const Vector2f previous = inMainView ? t.mainPreviousLocation : t.previousLocation;
    const int w = geometry.screenWidth, h = geometry.screenHeight;
    r->pub.position = TouchPointToScreen(location, bounds, w, h);
    r->pub.rawPosition = location;
    const Vector2f previousPosition = TouchPointToScreen(previous, bounds, w, h);
    // Added rather than assigned, so several events in one frame sum to the whole movement. The
    // previous point goes through the same conversion, which gives delta the same scale and upward
    // y as position.
    r->pub.delta.x += r->pub.position.x - previousPosition.x;
    r->pub.delta.y += r->pub.position.y - previousPosition.y;
    r->pub.tapCount = t.tapCount;

    const float elapsed = static_cast<float>(t.timestamp - static_cast<double>(r->timestamp));
    // The stored time was rounded to float, so the difference can fall slightly below zero.
    r->pub.deltaTime += std::max(0.0f, elapsed);
    r->frame = cur;
    r->timestamp = std::max(0.0f, static_cast<float>(t.timestamp));
    r->pub.deltaTime = std::max(0.0f, r->pub.deltaTime);
}

// Cancels touches the platform no longer lists, whose end never arrived. One with a pending end is
// left alone, since InputFrameStep will finish it.
void CancelStaleTouches(const void* const* allTouches, size_t allTouchCount)
{
    for (unsigned i = 0; i < g_Touches.liveCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        if (!r.touch || IsFinished(r.pub.phase) || IsFinished(r.pendingPhase))
            continue;
        if (std::find(allTouches, allTouches + allTouchCount, r.touch) != allTouches + allTouchCount)
            continue;
        r.pub.phase = kTouchCanceled;
        ReportLogMessage("Stale touch detected!", 0, "", 345, kLogModeError);
    }
}

template <class Visit> void ForEachFrameTouch(Visit visit)
{
    // InputFrameStep advances the counter after the copy, so the snapshot belongs to the frame
    // before the current one. The frame test hides ended touches that still sit in a slot.
    const uint32_t frame = g_Touches.inputFrame - 1;
    for (unsigned i = 0; i < g_Touches.snapshotCount; ++i)
    {
        const TouchRecord& r = g_Touches.snapshot[i];
        if (r.frame == frame && r.touch && !visit(r))
            return;
    }
}
} // namespace

// View points count y downwards and the screen counts upwards, hence the flip. Point (100, 50) in
// a 400 by 200 view on an 800 by 400 screen gives (200, 300).
Vector2f TouchPointToScreen(const Vector2f& point, const Vector2f& viewBounds, int screenWidth, int screenHeight)
{
    // A view without size (or no view) maps to the origin instead of dividing by zero.
    const float x = viewBounds.x != 0.0f ? point.x / viewBounds.x * static_cast<float>(screenWidth) : 0.0f;
    const float y = viewBounds.y != 0.0f ? (1.0f - point.y / viewBounds.y) * static_cast<float>(screenHeight) : 0.0f;
    return Vector2f(x, y);
}

void ProcessTouchEvents(const PlatformTouch* touches, size_t touchCount, const void* const* allTouches,
                        size_t allTouchCount, const TouchScreenGeometry& geometry)
{
    const uint32_t cur = g_Touches.inputFrame;
    for (unsigned i = 0; i < g_Touches.liveCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        // An ended touch keeps its slot through the frame that reports it and is freed here in a
        // later one, before new touches look for room.
        if (r.frame < cur && (!r.touch || IsFinished(r.pub.phase)))
            r.touch = nullptr;
    }
    RecomputeLiveCount();

    for (size_t i = 0; i < touchCount; ++i)
    {
        if (!InViewSet(g_Touches.ignoredViews, touches[i].view))
            RecordTouch(touches[i], geometry, cur);
    }
    CancelStaleTouches(allTouches, allTouchCount);
}

void InputFrameStep()
{
    const uint32_t cur = g_Touches.inputFrame;
    for (unsigned i = 0; i < g_Touches.liveCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        // Slots updated by an event in this frame already hold their final phase; the rest become
        // stationary or receive their waiting end.
        if (r.frame >= cur || !r.touch || IsFinished(r.pub.phase))
            continue;
        if (IsFinished(r.pendingPhase))
        {
            // A touch that begins and ends in frame 5 is published as began in 5 and as ended in
            // 6, and its slot is freed by the first events after that.
            r.pub.phase = r.pendingPhase;
            r.pendingPhase = 0;
        }
        else
            r.pub.phase = kTouchStationary;
        r.pub.delta = Vector2f();
        r.frame = cur;
    }
    g_Touches.snapshotCount = g_Touches.liveCount;
    std::memcpy(g_Touches.snapshot, g_Touches.live, sizeof(TouchRecord) * g_Touches.liveCount);
    // Advanced after the copy and before the two calls below, so code that they run sees the frame
    // just closed through GetTouch.
    g_Touches.inputFrame = cur + 1;
    EmulateMouseFromTouches();
    PollGameControllers();
}

// Gives each slot its id and sets frame to 0, which is earlier than any frame counted from 1.
// Registered views are kept.
void ResetTouchTable()
{
    g_Touches.liveCount = 0;
    g_Touches.snapshotCount = 0;
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        TouchRecord& r = g_Touches.live[i];
        r.pub.id = i;
        r.touch = nullptr;
        r.frame = 0;
        r.pub.phase = kTouchCanceled;
        r.pendingPhase = 0;
    }
}

void InitializeInput()
{
    g_Touches.inputFrame = 1;
    ResetTouchTable();
    ClearAccelerationEvents();
}

void ShutdownInput()
{
    ResetTouchTable();
    ClearAccelerationEvents();
    EndDeviceOrientation();
}

unsigned GetTouchCount()
{
    unsigned count = 0;
    ForEachFrameTouch(
        [&](const TouchRecord&)
        {
            ++count;
            return true;
        });
    return count;
}

// The index counts reported touches, not slots: with touches in slots 0 and 2, index 1 returns id
// 2. When it returns false, out is untouched.
bool GetTouch(unsigned index, Touch& out)
{
    unsigned seen = 0;
    bool found = false;
    ForEachFrameTouch(
        [&](const TouchRecord& r)
        {
            if (seen++ != index)
                return true;
            out = r.pub;
            found = true;
            return false;
        });
    return found;
}

// Leaves out touches in their ended or canceled frame, which GetTouchCount still includes.
unsigned GetActiveTouchCount()
{
    unsigned count = 0;
    for (unsigned i = 0; i < g_Touches.snapshotCount; ++i)
    {
        const TouchRecord& r = g_Touches.snapshot[i];
        if (r.touch && !IsFinished(r.pub.phase))
            ++count;
    }
    return count;
}

uint32_t GetInputFrame()
{
    return g_Touches.inputFrame;
}

void RegisterTouchView(const void* view, int mode)
{
    // Removing the view first keeps it in at most one set and prevents double entries. A mode
    // other than 0 or 1 therefore just unregisters it.
    UnregisterTouchView(view);
    if (!view || (mode != 0 && mode != 1))
        return;
    // Each set has 8 entries; one more view is refused with a logged error.
    if (!AddToViewSet(mode == 1 ? g_Touches.mainCoordinateViews : g_Touches.ignoredViews, view))
        ReportLogMessage("Too many touch views registered", 0, "", __LINE__, kLogModeError);
}

// Clears the view from both sets, so the caller need not know its mode; a null view changes
// nothing.
void UnregisterTouchView(const void* view)
{
    RemoveFromViewSet(g_Touches.mainCoordinateViews, view);
    RemoveFromViewSet(g_Touches.ignoredViews, view);
}

namespace
{
bool g_MultiTouchEnabled = false;
}

bool IsMultiTouchEnabled()
{
    return g_MultiTouchEnabled;
}

void SetMultiTouchEnabled(bool enabled)
{
    g_MultiTouchEnabled = enabled;
}
