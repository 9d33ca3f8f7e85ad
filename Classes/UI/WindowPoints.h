#pragma once
// From the window's pixels to the main view's points. The view keeps the size it was made at and its
// picture is stretched over the whole window (a window resized after launch shows the same frame, only
// larger or smaller), so a place in the window is the view's point at the same fraction of the window's
// width and of its height. Touches and the resting pointer go through this before the view hears them.
// Main thread.
struct UITouchBatch;
class ShellView;

// (x, y) in pixels of a window of `windowWidth` x `windowHeight`, origin top left, moved to points of
// `view`; left as it is where either has no size.
void WindowPointToView(float& x, float& y, int windowWidth, int windowHeight, const ShellView& view);
// Every position and previous position of `batch`, as above.
void WindowTouchesToView(UITouchBatch& batch, int windowWidth, int windowHeight, const ShellView& view);
