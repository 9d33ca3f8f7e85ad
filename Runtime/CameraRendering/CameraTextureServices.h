#pragma once
// What render textures ask of the cameras: the render manager's current viewport (the back buffer
// gets it when it becomes the active target) and the current camera's pixel size (screen-sized
// temporary textures). Installed into the texture services by InstallCameraRenderingServices.
void InstallCameraTextureServices();
