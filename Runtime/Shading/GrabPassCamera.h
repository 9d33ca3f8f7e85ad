#pragma once
// What a grab pass needs of the camera being rendered, which lives above the shader system. The
// camera code installs the source at the engine's assembly point; without one no camera is current
// and grab passes do nothing. Main thread.
struct GrabPassCamera
{
    // The camera's pixel rectangle size, unrounded.
    float pixelWidth = 0;
    float pixelHeight = 0;
    // The rectangle of the target the camera renders to, rounded to whole pixels (x, y, width, height).
    int renderRect[4] = {};
    float projection[16] = {};
    bool hdr = false;
};

typedef bool (*GrabPassCameraSource)(GrabPassCamera& out);

void SetGrabPassCameraSource(GrabPassCameraSource source);
// False without a current camera.
bool GetGrabPassCamera(GrabPassCamera& out);
