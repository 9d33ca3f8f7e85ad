#pragma once
// Test-only internal calls over the cloud plug-in's local cloud, class NorvoTests.LocalCloud:
// ::Install (a fresh cloud on a container folder), ::Drain (waits for its worker), ::SetSilent and
// ::SetRefusing (a native side that reports nothing or starts nothing), ::WriteConflict, ::SetKey and
// ::ChangeFile (another device), ::SetModificationTime, ::ResetCount (how often the availability was
// reset) and ::CallLog (the native calls in order).
void RegisterTestLocalCloudInternalCalls();
