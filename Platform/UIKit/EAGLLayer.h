#pragma once
// The stand-in for the platform's OpenGL ES layer: the drawable whose storage becomes the system colour
// renderbuffer of a display's surface. Its size follows the view (in pixels); a presented frame goes to
// the window it shows in, or nowhere when the layer has no window (headless). Main thread.
class WindowBackend;

enum EAGLColorFormat
{
    kEAGLColorFormatRGBA8 = 0,
    kEAGLColorFormatRGB565 = 1,
};

struct EAGLLayer
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    bool opaque = false;
    bool retainedBacking = false;
    EAGLColorFormat colorFormat = kEAGLColorFormatRGBA8;
    WindowBackend* window = nullptr; // not owned
};
