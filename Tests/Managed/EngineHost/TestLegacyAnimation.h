#pragma once
// NorvoTests.LegacyAnimation: the names of the legacy animation bindings' table.
void RegisterTestLegacyAnimationInternalCalls();
