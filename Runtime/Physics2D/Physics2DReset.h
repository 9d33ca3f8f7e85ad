#pragma once
// Clears the 2D physics module's globals: a running module is cleaned up (world and manager gone,
// IPhysics2D null) and the tuning values Box2D takes at run time return to Box2D's own. Main thread.
void ResetPhysics2DGlobals();
