#pragma once
// Stand-ins for the AnimatorOverrideController natives, which are bound with the animator: its calls
// answer zero or null, except the original clips, which NorvoTests.LegacyAnimation sets. It also
// lists the names of the legacy animation bindings' table.
void RegisterTestLegacyAnimationInternalCalls();
