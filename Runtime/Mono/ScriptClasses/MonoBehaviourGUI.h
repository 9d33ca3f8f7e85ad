#pragma once
// Fills the immediate-mode GUI's scripting hooks: OnGUI of script behaviours, the managed master event
// and the window functions. Called by the application's assembly point.
void InstallMonoBehaviourGUIHooks();
