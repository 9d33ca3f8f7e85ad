#pragma once
// A navigation mesh for the managed navigation tests, which scripts cannot bake. Test-only internal calls
// NorvoTests.NavigationScene::Load (an L of three 2 m cells: x 0..4 by z 0..2 and x 0..2 by z 2..4, at
// height 0, the cell at x 2..4, z 2..4 left out) naming it as the scene's mesh, and ::Unload, which leaves
// the scene without one.
void RegisterTestNavigationSceneInternalCalls();
