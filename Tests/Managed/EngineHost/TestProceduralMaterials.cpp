/*
 * Compiles a small package from source text, then builds an archive, a material and a texture
 * around it and links material and texture both ways. The uids in the source text are repeated in
 * the texture and in the input table, so they have to change together. The material is awoken
 * last, when its package, texture and inputs are in place, and its managed wrapper is the answer.
 */
#include "Tests/Managed/EngineHost/TestProceduralMaterials.h"

#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// The mix node reads r, g and b from the level input and keeps a at 1. Uids 10 to 12 are the
// inputs and 20 is the output.
const char kSource[] = "graph Checker\n"
                       "input 10 $outputsize int2 2 2\n"
                       "input 11 $randomseed int 0\n"
                       "input 12 level float 1\n"
                       "node c checker cells=2\n"
                       "node lit mix src=c r=@level.0 g=@level.0 b=@level.0 a=1\n"
                       "output 20 lit\n";

// The cast is unchecked, so the class id has to be T's. Defaults are set here, before the caller's
// own values.
template <class T> T* Produce(int classID)
{
    T* object = static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    object->ResetToDefaults();
    return object;
}

ScriptingObject* ProceduralFixturesCreate(int format, MonoBoolean readable)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // A source that does not compile answers null before an object has been made.
    if (!CompileProceduralPackage(kSource, bytes, error))
        return nullptr;
    SubstanceArchive* archive = Produce<SubstanceArchive>(ClassID::kSubstanceArchive);
    archive->SetName("Checker");
    archive->SetPackageData(bytes);
    ProceduralMaterial* material = Produce<ProceduralMaterial>(ClassID::kProceduralMaterial);
    material->SetName("Checker");
    material->SetPrototypeName("Checker");
    material->SetPackagePPtr(archive);
    if (readable)
        material->SetFlags(kProceduralReadable);
    ProceduralTexture* texture = Produce<ProceduralTexture>(ClassID::kProceduralTexture);
    texture->SetName("Checker_Diffuse");
    // The uid of the output line in kSource.
    texture->SetPackageUID(20);
    texture->SetCurrentUID(20);
    texture->SetFormat(format);
    texture->SetMaterialPPtr(material);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The link back: the texture already points at the material.
    material->SetTexturePPtrs({PPtr<ProceduralTexture>(texture)});
    // One row for each input line of kSource, with its uid and starting value. Type 8 goes with
    // int2, 4 with int and 0 with float; the second value matters for the int2 size, 2 by 2.
    const struct
    {
        const char* name;
        uint32_t uid;
        int type;
        float value[2];
    } inputs[] = {{"$outputsize", 10, 8, {2, 2}}, {"$randomseed", 11, 4, {0, 0}}, {"level", 12, 0, {1, 0}}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        SubstanceInput input;
        input.name = inputs[i].name;
        input.label = inputs[i].name;
        input.internalType = inputs[i].type;
        // The position in the list and the uid are separate numbers: level has index 2 and
        // identifier 12.
        input.internalIndex = i;
        input.internalIdentifier = inputs[i].uid;
        input.value.scalar[0] = inputs[i].value[0];
        input.value.scalar[1] = inputs[i].value[1];
        input.alteredTexturesUID.insert(20);
        material->GetInputs().push_back(input);
    }
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return Scripting::GetOrCreateManagedWrapper(material);
}
} // namespace

void RegisterTestProceduralMaterialInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.ProceduralFixtures::Create",
                                    reinterpret_cast<const void*>(&ProceduralFixturesCreate));
}
