#pragma once
// Scene generators of terrain surfaces: "alphamap" paints an alphamap texture and "splats" gives terrain
// data its splat layers over such alphamaps, "checker" makes a two-coloured layer texture and
// "terrainshader" one of the sample's splat shaders.
class SceneBuilder;

void AddSampleTerrainGenerators(SceneBuilder& builder);
