#pragma once
// What the texture code asks of the shader system: binding a built-in texture to its built-in
// texture property, and applying a pass of the built-in clear shader for quad clears. Installed into
// the texture services by InstallShadingServices.
void InstallTextureShadingServices();
