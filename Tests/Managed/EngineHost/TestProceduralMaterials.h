#pragma once
// Procedural materials for managed tests, which cannot make one themselves (only data holds them).
// Test-only internal call NorvoTests.ProceduralFixtures::Create (texture format, readable): a material
// of a small checker package with the inputs "$outputsize", "$randomseed" and "level", one output texture
// named "Checker_Diffuse" of that format (1 raw), awoken with loading behaviour 1 and queued.
void RegisterTestProceduralMaterialInternalCalls();
