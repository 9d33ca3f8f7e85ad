#pragma once
// The window's mouse and keys into the engine, once per pass of the run loop while the engine runs:
// the resting pointer becomes the mouse position, the wheel one frame's scroll delta, the navigation
// and editing keys key states and, when pressed, key-down events with their modifiers on the GUI queue
// (where a focused text field takes its editing keys). Main thread only.
struct PointerKeyInput;
class ShellView;
class WindowBackend;

// Polls `window` and delivers what it has; `view` gives the points the window's positions are in.
void DeliverPointerKeys(WindowBackend& window, const ShellView& view);
// Delivers `input` (the part a test drives without a window).
void DeliverPointerKeyInput(const PointerKeyInput& input, const ShellView& view);
