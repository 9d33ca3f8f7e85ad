#pragma once
// The batch linker: every material waiting for a kit handle is linked with the others into one
// assembly, one kit handle is made from it and shared. Linking may renumber output and input UIDs;
// the linker's UID callback records the new numbers in the textures and inputs of the material being
// linked. Runs on the generation worker with the system's linking lock held.
#include <vector>

#include "Runtime/ProceduralMaterials/SubstanceInput.h"

class ProceduralMaterial;
class ProceduralTexture;
struct PKLinkerHandle;

void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Sets each texture's output format and channel shuffle on the linker; the kit's error code, 0 on success.
int ShuffleOutputs(PKLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);
// The process-wide input mutex (recursive): every by-name read and write of input values takes it.
class Mutex;
Mutex& GetSubstanceInputMutex();
