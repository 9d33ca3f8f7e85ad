#pragma once
// Fills the player's audio-services slots from the audio module (IAudio): the fixed and frame
// updates, the global pause, the video textures' pass, their pause before a level replaces the scene
// and their stop at quit. A slot does nothing while no module is registered. Called by the
// application's assembly point; ResetPlayerServices clears the slots.
void InstallSoundServices();
