#pragma once
// Clears every global of the GLES shared code: the GLES capabilities, the optional entry points, the
// program-binary cache folder and the shell services. Main thread, while nothing renders.
void ResetGLESGlobals();
