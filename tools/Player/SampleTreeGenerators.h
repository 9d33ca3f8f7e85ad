#pragma once
// Scene generators of trees and grass on terrains: "treemesh" makes a tree's mesh of a trunk and a
// crown (two sub-meshes), "trees" gives terrain data one tree prototype and rows of its trees, and
// "details" gives it one grass prototype and a field of grass.
class SceneBuilder;

void AddSampleTreeGenerators(SceneBuilder& builder);
