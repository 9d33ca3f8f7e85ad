#pragma once
// The program's command line, stored once by the program entry. Flags are arguments "-" + name,
// compared ignoring ASCII case. Main thread writes it once at start; read anywhere afterwards.
#include <string>
#include <vector>

// Stores a copy of the arguments and computes the batch-mode ("-batchmode") and automated
// ("-automated") flags.
void SetupArgv(int argc, const char* const* argv);
bool HasARGV(const std::string& name);
// The arguments after the first "-" + name, up to (not including) the next one starting with '-'.
std::vector<std::string> GetValuesForARGV(const std::string& name);
// The first of those, or empty.
std::string GetFirstValueForARGV(const std::string& name);
// Neither batch mode nor automated.
bool IsInteractiveMode();
