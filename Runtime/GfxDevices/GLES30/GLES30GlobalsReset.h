#pragma once
// Clears the OpenGL ES 3 device's process-wide state (engine reset and tests): its capabilities and
// the buffer pool, whose records are freed without touching GL.
void ResetGLES30Globals();
