#pragma once
// The service tables this library calls upward through, one per subsystem: GraphicsServices,
// ScreenServices, RenderingServices, GUIServices, AudioServices, ScriptingServices, ShellServices and
// LoadingServices (each in its own header), plus the player-loop module hooks (PlayerLoopHooks.h).
// Every slot is null at load; the application's assembly point fills them.

// This library's part of the engine's assembly: the class registration of this library and the ones
// below it, the delayed calls' clock read from the time manager, the settings' part below and the
// download cache's decoders. Called by InstallEngineServices after InstallObjectsServices; a test
// that links only the player library calls both itself, then replaces a table with its double.
void InstallPlayerServices();
// Its part for the component rules alone: game objects find conflicts through the requirement tables, and
// delayed and manager destruction go through the checked destroy path.
void InstallComponentRuleServices();
// Its part for scene loading alone: the preload manager's frame step, stop and destruction, and the
// first scene at start-up.
void InstallLoadingServices();
// Its part for the settings managers alone: the active colour space answered by the player settings.
void InstallPlayerSettingsServices();
// Empties the eight service tables; the module hooks and the player's state stay.
void ClearPlayerServiceTables();
// Empties every table of this library (the eight above, the module hooks, the settings and bundle-cache
// hooks, the clock, the component requirement tables) and clears its globals kept between runs (player state, focus
// message gate, the built-in resources table, the preload manager and the level state).
void ResetPlayerServices();
