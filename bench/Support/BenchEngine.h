#pragma once
// Starts the engine on a data folder as the player does: the assembly point, scripting, the global
// managers and graphics. registerCalls, when given, replaces the internal-call registration, so a
// benchmark can register its own calls beside the engine's.
#include <string>

bool StartBenchEngine(const std::string& data, void (*registerCalls)() = nullptr);
