#pragma once
// The compiled-in sources of the lit and depth shaders that draw, cast and receive real-time
// shadows: a diffuse shader with forward, shadow-caster and shadow-collector passes, the camera
// depth texture shader and the screen-space shadow blur. Private to the built-in source table.

extern const char* const kDiffuseShaderSource;
extern const char* const kCameraDepthTextureShaderSource;
extern const char* const kShadowScreenBlurShaderSource;
extern const char* const kCameraDepthNormalTextureShaderSource;
extern const char* const kShadowScreenBlurRotatedShaderSource;
