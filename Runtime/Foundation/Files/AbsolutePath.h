#pragma once
// The process-wide base folder that relative paths resolve against. Engine start sets it to the data
// folder; engine shutdown empties it.
#include <string>

void SetBasePath(const std::string& path);
void ClearBasePath();
std::string GetBasePath();
// A path starting with '/' is kept; any other (including "") is joined to the base folder.
std::string PathToAbsolutePath(const std::string& path);
