#pragma once
// The immediate-mode GUI's copy buffer: the desktop's clipboard while a window that has one installs
// its backing, else a buffer kept in the process. Main thread only.
#include <string>

std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);

// The desktop clipboard behind the buffer. `read` answers false when the clipboard holds no text, and
// the buffer then answers what was last set. Installed by the window that owns the clipboard for its
// lifetime; a default-made backing removes it.
struct CopyBufferBacking
{
    bool (*read)(std::string* text) = nullptr;
    void (*write)(const std::string& text) = nullptr;
};
void SetCopyBufferBacking(const CopyBufferBacking& backing);
