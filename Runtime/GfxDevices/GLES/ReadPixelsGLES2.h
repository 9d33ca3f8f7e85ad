#pragma once
// Reads a rectangle of the bound framebuffer into an image of one of the formats the OpenGL ES 2
// read-back accepts (Alpha8, RGB24, RGBA32, ARGB32, RGB565), at (destX, destY) in the image.
// Main thread, with the target to read already bound.
class ImageReference;

// False (image untouched) for other formats or a rectangle that does not fit the image.
bool ReadPixelsGLES2(ImageReference& image, int left, int bottom, int width, int height, int destX, int destY);
