/*
 * Fills the objects behind a procedural material from their "make" words: a compiled package on
 * the archive, a UID on the texture and the input list on the material. Each generator checks the
 * class and the words first and reports a refusal through error. MakeInputs reads what earlier
 * steps left behind, so the archive must hold its package, and the material its package reference
 * and prototype name, before it runs.
 */
#include "tools/Player/SampleProceduralGenerators.h"

#include <fstream>
#include <sstream>

#include "Platform/ProceduralKit/PackageFormat.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "tools/ProceduralPackages/PackageSource.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
bool MakePackage(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (object.GetClassID() != ClassID::kSubstanceArchive)
        return (error = "makes a SubstanceArchive"), false;
    // The count is tested before quoted[0] is read, so an empty word list is refused and not
    // indexed.
    if (make.values.size() != 1 || !make.quoted[0])
        return (error = "takes the quoted name of a package source"), false;
    std::ifstream file(builder.ContentPath(make.values[0]));
    if (!file)
        return (error = "cannot read " + builder.ContentPath(make.values[0])), false;
    std::stringstream source;
    source << file.rdbuf();
    std::vector<uint8_t> bytes;
    if (!CompileProceduralPackage(source.str(), bytes, error))
        return false;
    static_cast<SubstanceArchive&>(object).SetPackageData(bytes);
    return true;
}

bool MakeOutput(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != ClassID::kProceduralTexture)
        return (error = "makes a ProceduralTexture"), false;
    char* end = nullptr;
    const unsigned long uid = make.values.size() == 1 ? std::strtoul(make.values[0].c_str(), &end, 10) : 0;
    // end stays null unless there is exactly one word, *end catches trailing text as in "20x", and
    // the zero test catches an empty word as well as a UID of 0.
    if (!end || *end || uid == 0)
        return (error = "takes the output's UID"), false;
    ProceduralTexture& texture = static_cast<ProceduralTexture&>(object);
    texture.SetPackageUID(static_cast<uint32_t>(uid));
    texture.SetCurrentUID(static_cast<uint32_t>(uid));
    return true;
}

bool MakeInputs(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != ClassID::kProceduralMaterial || !make.values.empty())
        return (error = "makes a ProceduralMaterial and takes no words"), false;
    ProceduralMaterial& material = static_cast<ProceduralMaterial&>(object);
    SubstanceArchive* archive = material.GetPackagePPtr().Get();
    ProceduralKit::Package package;
    // Without an archive ReadPackage is not called; when it fails, the reason it leaves in error
    // is appended to the message.
    if (!archive || !ProceduralKit::ReadPackage(archive->GetPackageData(), archive->GetPackageSize(), package, &error))
        return (error = "needs m_SubstancePackage set to a package first" + (error.empty() ? "" : ": " + error)), false;
    uint32_t index = 0;
    for (const ProceduralKit::Graph& graph : package.graphs)
    {
        for (const ProceduralKit::GraphInput& source : graph.inputs)
        {
            if (graph.name == material.GetPrototypeName())
            {
                SubstanceInput input;
                input.name = input.label = source.name;
                input.internalType = source.type;
                input.internalIndex = index;
                input.internalIdentifier = source.uid;
                for (int c = 0; c < 4; ++c)
                    input.value.scalar[c] = source.value[c];
                for (const ProceduralKit::GraphOutput& output : graph.outputs)
                    input.alteredTexturesUID.insert(output.uid);
                material.GetInputs().push_back(input);
            }
            // Counts the inputs of every graph, not just the matching one, because internalIndex
            // runs over the whole package: if the first graph has 3 inputs, the second graph's
            // first input gets 3. Inside the condition above, the numbering would restart at 0.
            ++index;
        }
    }
    return true;
}
} // namespace

void AddSampleProceduralGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("package", &MakePackage);
    builder.AddGenerator("output", &MakeOutput);
    builder.AddGenerator("inputs", &MakeInputs);
}

void RegisterSampleProceduralClasses()
{
    RegisterProceduralMaterialsClasses();
}
