#pragma once
// Whole-word lookup in an OpenGL ES extension string.

// True when name occurs in the space-separated list as a whole word. A null or empty name, a name
// with a space, or a null list is never found.
bool HasExtensionName(const char* extensions, const char* name);

// HasExtensionName over the current context's extension string, fetched once through the device
// services and kept for the life of the process; false while no string can be fetched.
bool QueryExtension(const char* name);
// Forgets the fetched string (engine reset and tests).
void ResetExtensionCache();
