#pragma once
// The engine's one assembly point. InstallEngineServices fills every service table, lowest subsystem
// first, each library through its own part (InstallObjectsServices, InstallPlayerServices, ...), and
// then the tables the application itself answers. ResetEngineServices clears every engine global
// those tables and start-up leave behind, so a test or a second run starts from the state at load.
// The player program, the test fixtures and the benchmarks all start and reset through these two; a
// test installs a double by replacing one table after InstallEngineServices. Main thread only, while
// no engine runs.
void InstallEngineServices();
void ResetEngineServices();
