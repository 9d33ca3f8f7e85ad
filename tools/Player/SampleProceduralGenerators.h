#pragma once
// The generators of the procedural sample scene ("make <name> <word>..."):
//   make package "CheckerNoise.package"   SubstanceArchive: the package compiled from that text source in
//                                         the content folder (tools/ProceduralPackages)
//   make output 20                        ProceduralTexture: answers the package output with that UID
//   make inputs                           ProceduralMaterial: its package prototype's inputs, in the kit's
//                                         order, with their UIDs and defaults; each changes every output
class SceneBuilder;

void AddSampleProceduralGenerators(SceneBuilder& builder);
void RegisterSampleProceduralClasses();
