#pragma once
// Names of files inside a downloaded archive become persistent-manager paths and cache file names,
// so they are confined: no empty name, no empty, "." or ".." component (which also rules out a
// leading or trailing "/"), and nothing that would shadow the player's own files ("mainData",
// "level<n>", the built-in resource files).
#include <string>

bool IsAllowedArchiveFileName(const std::string& name);
