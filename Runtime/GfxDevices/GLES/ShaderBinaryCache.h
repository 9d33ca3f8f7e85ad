#pragma once
// Linked GLSL programs kept as files between launches, where the driver hands out program binaries.
// One file per program under "<temporary cache>/NorvoShaderCache/", a folder only the user can
// read. A file carries a header (magic, layout version, hash of the driver strings, binary format,
// length, checksum) before the binary and is written under a temporary name, then renamed, so a
// reader sees a whole file or none; a file whose header does not match this driver is never handed
// to GL. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

// Sets up the folder when the driver can give binaries (checked on the current context); false
// leaves the cache off. Called by the capability detection.
bool InitShaderBinaryCache();
// Empties the folder (deletes and re-creates it); nothing when it was never set up.
void ClearShaderBinaryCache();
// The folder with a trailing "/", empty while the cache is off.
const std::string& GetShaderBinaryCacheFolder();
// Turns the cache off (engine reset and tests).
void ResetShaderBinaryCache();

// The file of the program made of these two texts.
std::string GetShaderBinaryCachePath(const std::string& vertexText, const std::string& fragmentText);

// False, leaving the outputs empty, when the file is missing, short, or does not match its header or
// this driver.
bool ReadShaderBinary(const std::string& path, uint32_t& format, std::vector<uint8_t>& binary);
bool WriteShaderBinary(const std::string& path, uint32_t format, const std::vector<uint8_t>& binary);
