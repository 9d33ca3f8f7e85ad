#pragma once
// The shader system's engine classes, and the shader slots of the player's graphics services.
// Both are called from the application's assembly point.
void RegisterShadingClasses();
void InstallShadingServices();
