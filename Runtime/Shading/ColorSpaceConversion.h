#pragma once
// Per-channel conversions between authored (gamma) colour values and the linear values a
// linear-space project renders with. Materials and property blocks keep authored colours and
// convert only what reaches the device; alpha is never converted by the colour forms.
struct ColorRGBAf;

// Values of 1 and above skip the sRGB offset: v^2.4.
float GammaToLinearSpace(float value);
// Values of 1 and above are v^0.41666 without scale or offset; 0 for 0 and below.
float LinearToGammaSpace(float value);

// r, g and b converted, alpha kept.
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color);

// True when the active colour space is linear, the one case in which colours are converted.
bool IsLinearColorSpaceActive();
