#pragma once
// The URLs media players are made for.
#include <string>

// The file a "file://" URL names; empty for any other URL.
std::string FilePathOfURL(const std::string& url);
// Whether the text is a URL a player can be made for: a scheme of letters, digits, "+", "-" or ".",
// starting with a letter, then "://" and something after it.
bool IsWellFormedURL(const std::string& url);
