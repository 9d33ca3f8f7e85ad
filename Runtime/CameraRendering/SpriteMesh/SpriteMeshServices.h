#pragma once
// Puts the sprite mesh generator into the texture services, where sprites reach it for tight meshes
// and outlines. Called by InstallCameraRenderingServices.
void InstallSpriteMeshServices();
