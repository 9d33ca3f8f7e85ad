#pragma once
// The immediate-mode GUI's copy buffer. This platform keeps it in the process instead of the
// system pasteboard. Main thread only.
#include <string>

std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);
