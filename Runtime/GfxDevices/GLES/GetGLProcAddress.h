#pragma once
// Address of a GL entry point by name, or null: the process's own symbols first, then the EGL
// loader (which knows the extension entry points the GLES library does not export). Any thread.
void* GetGLProcAddress(const char* name);
