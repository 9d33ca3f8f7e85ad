#pragma once
// Answers the player's component rules about script components (ScriptingServices' script slots).
// Installed at the assembly point; main thread.
void InstallScriptComponentServices();
