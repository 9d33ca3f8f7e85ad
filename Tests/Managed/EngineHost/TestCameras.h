#pragma once
// Test-only internal calls for the camera: NorvoTests.Cameras::Install (the machine's cameras by
// name and facing, each filming the test clip), ::Film (the next frame of a camera texture's capture,
// delivered by the next frame's main-queue drain) and ::ClipColor (the clip's colour at a pixel,
// 0xRRGGBBAA, y = 0 the top row).
void RegisterTestCameraInternalCalls();
