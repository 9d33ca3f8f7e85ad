#pragma once
// This library's part of the engine's assembly: the screen manager behind ScreenServices and the
// quality settings' ScreenResolutionHooks, and the player loop's plug-in message and platform event
// steps behind ShellServices, and the font folders and system-font table behind the font code's slots. Called by
// InstallEngineServices after the player's part; ResetPlatformIOSServices clears the library's
// globals (screen record, pending events, shell hooks) for the next run.
void InstallPlatformIOSServices();
void ResetPlatformIOSServices();
