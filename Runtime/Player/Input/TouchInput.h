#pragma once
// The table of fingers on the screen (128 slots keyed by the platform touch) and the per-frame
// snapshot that scripts read. The shell hands each batch of platform touches to ProcessTouchEvents;
// the frame tick calls InputFrameStep once per displayed frame, before the player loop, which ages
// the table, copies it to the snapshot and then derives the emulated mouse. Main thread only; one
// process-wide instance, reset by InitializeInput and ShutdownInput.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"

// The platform's touch-phase numbering.
enum TouchPhase : int
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

enum
{
    kMaxTouchCount = 128
};

// The public touch record (the managed NorvoEngine.Touch, 40 bytes, copied field for field).
struct Touch
{
    int32_t id;
    Vector2f position;    // screen pixels, origin bottom left
    Vector2f rawPosition; // points of the coordinate view, origin top left
    Vector2f delta;       // screen pixels moved since the frame began
    float deltaTime;      // seconds between this touch's events within the frame
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(Touch) == 40, "NorvoEngine.Touch is 40 bytes");

// One platform touch as the shell reports it. `touch` and `view` are identities only (never
// dereferenced); locations are in points, origin top left.
struct PlatformTouch
{
    const void* touch = nullptr;
    const void* view = nullptr;
    int phase = kTouchBegan;
    int tapCount = 0;
    double timestamp = 0.0;    // seconds
    Vector2f viewBounds;       // size of the touch's own view, points
    Vector2f location;         // in the touch's own view
    Vector2f previousLocation; // in the touch's own view
    Vector2f mainLocation;     // the same two, measured in the main view
    Vector2f mainPreviousLocation;
};

// What the conversion to screen pixels needs: the main view's bounds (points) and the screen
// manager's current size (pixels). Zero-sized bounds give position 0 rather than a division by zero.
struct TouchScreenGeometry
{
    Vector2f mainViewBounds;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Each batch as the platform delivers it: the touches of one began/moved/ended/cancelled call and
// the identities of every touch the event holds.
void ProcessTouchEvents(const PlatformTouch* touches, size_t touchCount, const void* const* allTouches,
                        size_t allTouchCount, const TouchScreenGeometry& geometry);
void InputFrameStep();
void InitializeInput();
void ShutdownInput();
void ResetTouchTable();

// Read the snapshot: the touches that took part in the frame just stepped.
unsigned GetTouchCount();
bool GetTouch(unsigned index, Touch& out);
// Snapshot touches that are live and not finished, whatever their frame.
unsigned GetActiveTouchCount();
uint32_t GetInputFrame();

// Mode 1: the view's touches are measured in the main view; mode 0: they are dropped.
void RegisterTouchView(const void* view, int mode);
void UnregisterTouchView(const void* view);

// Screen pixels of a point in a view of the given bounds, y flipped.
Vector2f TouchPointToScreen(const Vector2f& point, const Vector2f& viewBounds, int screenWidth, int screenHeight);

// The main view's multiple-touch switch (off until the shell's view turns it on). With it off the
// shell hands on only the first finger of a gesture.
bool IsMultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
