#pragma once
// The scene generator "noise": `make noise 64 64 7` on a Texture2D fills 64 x 64 RGBA32 texels with grey
// values spread evenly over 0..1 in an order drawn from the seed, the same on every build (film grain's
// source texture in the image effect scenes).
class SceneBuilder;

void AddSampleNoiseTextureGenerator(SceneBuilder& builder);
