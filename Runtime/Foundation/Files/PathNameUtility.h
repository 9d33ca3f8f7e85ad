#pragma once
// Path-string functions. Byte-oriented; '/' is the only separator.
#include <cstddef>
#include <string>

std::string AppendPathName(const std::string& a, const std::string& b);
std::string AppendPathExtension(const std::string& path, const std::string& extension);
std::string GetPathExtension(const std::string& path);
std::string RemovePathExtension(const std::string& path);
std::string RemoveLastPathComponent(const std::string& path);
std::string GetLastPathComponent(const std::string& path);
// Just after the last '/' in [characters, characters + count), or characters itself.
const char* FindLastPathComponentStart(const char* characters, size_t count);
std::string ToPlatformPath(const std::string& path);
// The folder starts the path (ASCII case ignored) and ends at a component boundary.
bool IsPathUnderFolder(const std::string& path, const std::string& folder);
