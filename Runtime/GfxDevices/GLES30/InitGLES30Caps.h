#pragma once
// Capability detection of the OpenGL ES 3 device: the shared part of the GLES 2 detection, then the
// values every 3.0 driver guarantees, the few extensions that still matter and the GLES 3 limits.
// Main thread, once, with a 3.0 context current, before the device exists.
struct GraphicsCaps;

void InitGLES30Caps(GraphicsCaps& caps);
