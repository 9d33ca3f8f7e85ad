#pragma once
// Tells scripts when a font rebuilt its texture: the font's managed rebuild callback runs (through
// NorvoEngine.Font.InvokeTextureRebuilt_Internal) once the scripting runtime is up. Installed at the
// engine's assembly point; main thread.
void InstallFontScriptingServices();
