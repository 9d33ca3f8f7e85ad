#pragma once
// Conversions between the engine's screen orientation and the platform's interface orientation, and
// the rotations of a view into an orientation. Engine codes: 1 portrait, 2 portrait upside down,
// 3 landscape left, 4 landscape right, 5 automatic rotation; for 1 to 4 the interface numbering is
// the same (engine landscape left is the interface's landscape right, both 3). A supported-
// orientations mask has bit (1 << interface orientation) per allowed orientation. Main thread.
#include "Classes/UI/AffineTransform.h"

class ShellView;
class ShellViewController;

// 1 to 4 unchanged; anything else portrait (1).
int ToUIInterfaceOrientation(int engineOrientation);
// 1 to 4 unchanged, with the engine's auto-rotation bit of that orientation (1, 2, 4 or 8); anything
// else portrait with bit 1. `outBit` may be null.
int FromUIInterfaceOrientation(int interfaceOrientation, int* outBit);

// 2 a half turn, 3 a quarter turn, 4 a quarter turn back; others identity. Angles in single precision.
AffineTransform TransformForOrientation(int engineOrientation);
// The inverse of `from`'s transform followed by `to`'s.
AffineTransform TransformBetweenOrientations(int from, int to);

// Gives the view the transform into `target` (relative to what the controller already shows) and
// bounds turned to match it.
void RotateViewToOrientation(const ShellViewController& controller, ShellView& view, int target);

// The root view controller re-asks which orientations it allows; called by the screen manager after an
// auto-rotation permission changed. Does nothing before the shell installed its handler.
void RequestOrientationRefresh();
void SetOrientationRefreshHandler(void (*handler)());
