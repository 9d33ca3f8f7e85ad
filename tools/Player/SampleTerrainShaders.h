#pragma once
// The terrain's splat shaders, for the sample's shader list: the first pass blends four splat layers by
// their alphamap under the main directional light and names its add pass (the next four layers, added
// on top) and its base-map shader (the precomputed colours, drawn far away); the sample tree's shader
// and the picture shader it names, the billboards of far trees, and the three detail shaders.

struct SampleTerrainShader
{
    const char* name;   // the name the terrain's materials look up
    const char* source; // shader-language text
};

// kSampleTerrainShaderCount entries: the splat shaders first, the first pass after its dependencies.
extern const SampleTerrainShader kSampleTerrainShaders[];
extern const int kSampleTerrainShaderCount;
