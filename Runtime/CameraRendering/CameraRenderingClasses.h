#pragma once
// Registers the classes of the camera library (Camera, GraphicsSettings, RenderSettings, Light,
// Skybox); the graphics settings' class steps create and destroy the render manager, the render
// settings' ones the light manager.
void RegisterCameraRenderingClasses();

// The assembly point's part for this library: the player loop's camera rendering slot.
void InstallCameraRenderingServices();

// Destroys the render manager if one is left; the engine-wide reset calls it.
void ResetCameraRenderingGlobals();
