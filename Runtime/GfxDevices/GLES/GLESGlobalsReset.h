#pragma once
// Clears every global of the GLES shared code: the GLES capabilities, the optional entry points and
// the program-binary cache folder. Main thread, while nothing renders.
void ResetGLESGlobals();
