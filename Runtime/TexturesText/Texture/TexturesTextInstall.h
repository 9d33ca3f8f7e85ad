#pragma once
// Fills the player's rendering table with what this library answers: the temporary render-texture
// pool's life and per-frame ageing, the built-in textures at graphics start-up, and the lightmaps an
// additive scene load merges, and the fonts' frame number. Called once by the engine's assembly point.
void InstallTexturesTextServices();
