#pragma once
// Gives the shader system's grab passes the current camera: its size, target rectangle, projection
// and whether it renders in high dynamic range.
void InstallCameraShadingServices();
