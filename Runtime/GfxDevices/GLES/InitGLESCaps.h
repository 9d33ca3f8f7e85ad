#pragma once
// Capability detection of the OpenGL ES 2 device: fills GraphicsCaps, GraphicsCapsGLES and the
// optional entry points from the current context. Main thread, once, before the device exists.
#include <string>

struct GraphicsCaps;

void InitGLES20Caps(GraphicsCaps& caps);

// The part both GLES devices share: entry points, multisampling, driver strings and limits, the
// program-binary cache.
void InitGLESCommonCaps(GraphicsCaps& caps);

// The driver's own version behind "OpenGL ES <number> "; "n/a" for any other form.
std::string ParseGLESDriverVersion(const std::string& version);
