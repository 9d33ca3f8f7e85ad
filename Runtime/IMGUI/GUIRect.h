#pragma once
#include "Runtime/CameraRendering/Rectf.h"

// A rectangle in GUI space: pixels, origin at the top left of the screen, y downwards. It is the
// engine's rectangle, laid out as the managed Rect (x, y, width, height floats), so bindings pass it by
// reference as it stands.
using GUIRect = Rectf;
