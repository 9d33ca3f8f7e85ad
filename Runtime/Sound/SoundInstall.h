#pragma once
// Fills the player's audio-services slots with the video textures' passes: the per-frame update,
// pausing every video texture before a level replaces the scene, stopping them at quit. Called by
// the application's assembly point; ResetPlayerServices clears the slots.
void InstallSoundServices();
