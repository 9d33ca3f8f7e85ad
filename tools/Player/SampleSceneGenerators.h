#pragma once
// The generators the sample scene sources use for what fields cannot say ("make <name> <word>..."):
//   make box 1 2 1                        Mesh: a box of these sizes around its origin, with normals and uvs
//   make shader "Normal-VertexLit.shader" Shader: the engine's built-in source of that resource name
//   make color "_Color" 1 0.5 0.2 1       Material: a saved colour value
//   make texture "_MainTex" @12           Material: a saved texture, a texture of the scene
//   make fill 32 32 0.2 0.6 1 1           Texture2D: width x height RGBA32 pixels of one colour
//   make noise 64 64 7                    Texture2D: grey noise from a seed (SampleNoiseTexture.h)
//   make sprite @12 32                    Sprite: the whole texture, pivot in the middle, pixels per unit
//   make colourgrid @21 16 2 16 red 1 0 0 ...  sprite collection: cells of colour (SampleColourGrid.h)
//   make bitmapfont @31 "DejaVuSans.ttf" 32 64 256 table 0-127  bitmap font: glyphs of a free font (SampleBitmapFont.h)
//   make curve "Lamp" 4 "m_LocalPosition.y" 0 0 1 0.5
//                                         AnimationClip: a curve of straight lines through (time, value) keys
//   make fillarray "tiles" 64 1 -1 10 3   an array of a script field, with overrides (SampleArrayFill.h)
//   make heightmap 65 64 8 64             TerrainData: a round hill of 65 x 65 samples, 64 x 8 x 64 metres
// With the Animator also those of SceneAnimatorGenerators.h (skin, avatar, muscles, controller, optimise).
// Numbers are plain decimals; colours are gamma-space r g b a in [0, 1].
class SceneBuilder;

void AddSampleSceneGenerators(SceneBuilder& builder);
// Registers the classes of what the sample data holds beyond the players' and cameras' own (textures,
// fonts, shaders, materials, meshes, renderers, animation clips and components, and with the Animator its
// avatars, controllers and animators), for a WriterRuntime.
void RegisterSampleDataClasses();
