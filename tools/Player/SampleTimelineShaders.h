#pragma once
// The five shaders of the game's timeline materials, for the sample's shader list: the texture tinted
// by the vertex colour and the material's "_Color", drawn opaque, cut out, blended, multiplied and added.

struct SampleTimelineShader
{
    const char* name;   // the name Shader.Find looks up
    const char* source; // shader-language text
};

// kSampleTimelineShaderCount entries, in the table order of the game's timeline shader list.
extern const SampleTimelineShader kSampleTimelineShaders[];
extern const int kSampleTimelineShaderCount;
