#pragma once
// The procedural materials' part of the engine's assembly: their classes (SubstanceArchive's hooks
// create and destroy the generation system), the frame-start and loading hand-overs, and the texture
// reload; the reset destroys the generation system.
void RegisterProceduralMaterialsClasses();
void InstallProceduralMaterialsServices();
void ResetProceduralMaterialsGlobals();
