// Arbitrary bytes as a procedural package and as the streamed forms of the three procedural classes.
// The first byte picks the reader: 0 the package reader, and for a package it accepts the linker (two
// pushes, a formatted and selected output, the link) and a kit handle over the linked assembly;
// 1-3 the archive, the material and the texture, each written again after the read. Nothing may crash
// and a refused package must say why. Seeds: the fixture package compiled from text and what the
// classes write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/ProceduralKit/PackageFormat.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// The position here is part of the input format: selector byte i + 1 reads class i, both in the
// seeds and in the target. A new order would make stored inputs reach a different class.
const int kClasses[] = {ClassID::kSubstanceArchive, ClassID::kProceduralMaterial, ClassID::kProceduralTexture};
const char kSource[] = "graph Checker\n"
                       "input 10 $outputsize int2 2 2\n"
                       "input 12 level float 1\n"
                       "node c checker cells=2\n"
                       "node lit mix src=c r=@level.0 g=@level.0 b=@level.0 a=1\n"
                       "output 20 lit\n";
// Created once at start-up and used by each handle that LinkAndOpen opens; no run releases it.
PKContext* g_Context = nullptr;

// Puts the selector byte in front of the body, the byte that LLVMFuzzerTestOneInput strips off
// again.
std::vector<uint8_t> Tagged(uint8_t tag, const std::vector<uint8_t>& bytes)
{
    return FuzzSupport::Prefixed(tag, bytes);
}

void WriteSeeds(const std::string& directory)
{
    std::vector<uint8_t> package;
    std::string error;
    FuzzSupport::Require(CompileProceduralPackage(kSource, package, error));
    FuzzSupport::WriteSeed(directory, "package", Tagged(0, package));
    // Class i gets tag i + 1 because tag 0 is taken by the package reader. The material is i = 1,
    // so its tag is 2, and the target turns that back into 2 % 4 - 1 = 1.
    for (int i = 0; i < 3; ++i)
    {
        Object* object = Object::Produce(kClasses[i], 0, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        // Gives the archive seed real package bytes, so mutations start from a filled data array.
        if (i == 0)
            static_cast<SubstanceArchive*>(object)->SetPackageData(package);
        // Two default inputs make the input list non-empty, so the seed also covers the fields of
        // its elements.
        if (i == 1)
            static_cast<ProceduralMaterial*>(object)->GetInputs().resize(2);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*object, bytes);
        FuzzSupport::WriteSeed(directory, "class-" + std::to_string(i), Tagged(static_cast<uint8_t>(i + 1), bytes));
        DestroySingleObject(object);
    }
}

// ReadPackage acts as the gate and supplies the output uid; the linker then gets the same raw
// bytes, not the parsed package. A refusal ends the run normally as long as it left an error text.
void LinkAndOpen(const uint8_t* data, size_t size)
{
    ProceduralKit::Package package;
    std::string error;
    if (!ProceduralKit::ReadPackage(data, size, package, &error))
    {
        FuzzSupport::Require(!error.empty());
        return;
    }
    // The uid used below is that of the first output of the first graph, so both lists must have
    // an element before they are indexed. A package marked as linked is not handed to the linker
    // either.
    if (package.linked || package.graphs.empty() || package.graphs[0].outputs.empty())
        return;
    PKLinkerContext* context = nullptr;
    PKLinkerHandle* linker = nullptr;
    // Creating the context and the linker does not depend on the input, so a failure here counts
    // as a finding.
    FuzzSupport::Require(pkLinkerContextInit(&context, 0x10001, 19) == 0);
    FuzzSupport::Require(pkLinkerHandleInit(&linker, context) == 0);
    // These bytes have passed ReadPackage, so the linker must accept them too. Pushing them twice
    // gives it two assemblies in which each uid is repeated.
    FuzzSupport::Require(pkLinkerHandlePushAssemblyMemory(linker, data, size) == 0);
    FuzzSupport::Require(pkLinkerHandlePushAssemblyMemory(linker, data, size) == 0);
    PKShuffle shuffle = {};
    // All four entries name the same output, and entry c names channel c, so no channel is swapped
    // or taken from elsewhere.
    for (int c = 0; c < 4; ++c)
        shuffle.channels[c] = {package.graphs[0].outputs[0].uid, c, 1.0f, 0.0f};
    uint32_t formatted = 0;
    // The results of the format and selection calls are not looked at; the link is tried whatever
    // they return.
    pkLinkerHandleSetOutputFormat(linker, &formatted, kPKFormatDXT5, 1, 2, &shuffle);
    pkLinkerHandleSelectOutputs(linker, kPKSelectSelect, package.graphs[0].outputs[0].uid);
    const void* linked = nullptr;
    size_t linkedSize = 0;
    // A failed link is an accepted outcome and only skips this block. After a successful one the
    // kit must be able to open the result, so pkHandleInit is required to return 0.
    if (pkLinkerHandleLink(linker, &linked, &linkedSize) == 0)
    {
        PKHandle* handle = nullptr;
        FuzzSupport::Require(pkHandleInit(&handle, g_Context, linked, linkedSize, nullptr) == 0);
        PKInputDesc input;
        // The number of inputs is not asked for: the walk goes up from index 0 and stops at the
        // first one the kit refuses. Each description it does return must have a name.
        for (unsigned index = 0; pkHandleGetInputDesc(handle, index, &input) == 0; ++index)
            FuzzSupport::Require(input.name != nullptr);
        pkHandleRelease(handle);
    }
    // Released in the reverse order of creation: the handle over the linked bytes is already gone,
    // then the linker, then the context it was made from.
    pkLinkerHandleRelease(linker);
    pkLinkerContextRelease(context);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { FuzzSupport::Silence(); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterProceduralMaterialsClasses();
    };
    // Has to come before the seeds, because WriteSeeds produces objects of the classes registered
    // above.
    StartEngineHost(hostOptions);
    pkContextInit(&g_Context, nullptr, 0x10003, 0);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no selector, and the range from data + 1 to data + size would
    // run backwards.
    if (size == 0)
        return 0;
    // Copied so that a read past the data is seen.
    const std::vector<uint8_t> bytes(data + 1, data + size);
    // Only the remainder counts, so bytes 0, 4 and 8 all select the package path, while byte 6
    // gives 2 and reads a material.
    if (data[0] % 4 == 0)
    {
        LinkAndOpen(bytes.data(), bytes.size());
        return 0;
    }
    // The remainder is 1 to 3 here, so the index stays within the three entries of kClasses.
    Object* object = Object::Produce(kClasses[data[0] % 4 - 1], 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    ReadObjectFromVector(*object, bytes);
    std::vector<uint8_t> written;
    // Writes whatever state the read left behind, so odd values taken from the input pass through
    // the write code as well.
    WriteObjectToVector(*object, written);
    DestroySingleObject(object);
    return 0;
}
