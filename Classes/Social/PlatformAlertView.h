#pragma once
// The shell's drawing of the social plug-in's alerts: the engine assembly's "PlatformAlertView"
// behaviour on a game object of its own, kept across level loads, draws the newest alert the social
// binding's screens have on screen and presses its buttons. Main thread only.
class SocialScreens;

// Asks for the view's game object unless one is alive: it is made by the next drain of the plug-in
// messages (the player loop's, once a frame), never inside the caller; nothing while scripting is not
// running.
void ShowPlatformAlertView();
// Registers the view's internal calls ("NorvoEngine.PlatformAlertView::INTERNAL_..."), which ask
// `screens` for the screens whose alerts they draw at each call (null: none shown).
void RegisterPlatformAlertViewBindings(SocialScreens* (*screens)());
