#pragma once
// The scene generator "effectshader": `make effectshader "SpinDistort.shader"` on a Shader fills it with
// the text of that file among the camera image effects' shader sources (Game/ImageEffects/Shaders), the
// way "shader" fills one with a built-in shader's text.
class SceneBuilder;

void AddSampleEffectShaderGenerator(SceneBuilder& builder);
