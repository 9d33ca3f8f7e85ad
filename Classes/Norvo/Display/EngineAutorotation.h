#pragma once
// The rotation a view controller allows, as the engine asks for it. Main thread.

// The engine's autorotation answers for the requested orientation r (NorvoRequestedOrientation):
// with r = 5 the allowed orientations, with 1 to 4 that one alone, otherwise portrait.
unsigned EngineSupportedInterfaceOrientations();
bool EngineShouldAutorotateToInterfaceOrientation(int interfaceOrientation);
