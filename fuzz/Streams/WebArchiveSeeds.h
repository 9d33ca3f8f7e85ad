#pragma once
// Seeds of the web-archive parser target, written by the project's archive writer.
#include <string>

void WriteWebArchiveSeeds(const std::string& directory);
