/*
 * Links a batch of materials into one assembly that they share through a reference-counted record.
 * PackSubstances pushes each material's package, during which the UID callback renumbers its
 * textures and inputs, then ShuffleOutputs asks for the output formats the textures need. The
 * outputs are selected, the batch is linked or a stored link reused, and a kit handle is opened on
 * the result. Last, each input's index is looked up in that handle and the record is given to the
 * materials. A material that fails alone is flagged unusable and left out; a failure of a shared
 * step flags all those still packed.
 */
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"

namespace
{
// The material whose pushes the linker is renumbering; read only by the UID callback, which the kit
// calls from inside the linker calls on this same thread.
ProceduralMaterial* s_LinkingMaterial = nullptr;

// Kind 0 renumbers outputs, other kinds inputs. Matching goes by package UID, which stays fixed,
// so with 7 becoming 12 each texture whose package UID is 7 now answers to 12, and a texture using
// 7 as its alpha source is updated too. For inputs the first match ends the search.
void OnLinkerUID(void*, int kind, uint32_t oldUID, uint32_t newUID)
{
    ProceduralMaterial* material = s_LinkingMaterial;
    if (!material)
        return;
    if (kind == 0)
    {
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (!texture)
                continue;
            if (texture->GetPackageUID() == oldUID)
                texture->SetCurrentUID(newUID);
            if (texture->GetPackageAlphaUID() == oldUID)
                texture->SetCurrentAlphaUID(newUID);
        }
        return;
    }
    for (SubstanceInput& input : material->GetInputs())
        if (input.internalIdentifier == oldUID)
        {
            input.currentIdentifier = newUID;
            return;
        }
}

// Owns a kit context and the handle made from it. Both start null, so the destructor also copes
// with a Start that stopped halfway; the handle is released before the context it was built on.
struct Linker
{
    PKLinkerContext* context = nullptr;
    PKLinkerHandle* handle = nullptr;
    bool Start(bool withCallback)
    {
        if (pkLinkerContextInit(&context, 0x10001, 19) != 0)
            return false;
        // The private link in LearnPackageInputUIDs goes without the callback: s_LinkingMaterial
        // is already set then, and its UIDs would be renumbered for a link that is thrown away.
        if (withCallback &&
            pkLinkerContextSetCallback(context, kPKCallbackLinkerUID, reinterpret_cast<void*>(&OnLinkerUID)) != 0)
            return false;
        return pkLinkerHandleInit(&handle, context) == 0;
    }
    ~Linker()
    {
        if (handle)
            pkLinkerHandleRelease(handle);
        if (context)
            pkLinkerContextRelease(context);
    }
};

void Fail(ProceduralMaterial& material, const char* message)
{
    NORVO_ERROR_OBJECT(message, material.GetInstanceID());
    material.SetFlags(kProceduralUnusable);
}

// The message is logged once, against the first material, while the flag is set on each of them.
void FailAll(const std::vector<ProceduralMaterial*>& materials, const char* message)
{
    NORVO_ERROR_OBJECT(message, materials.empty() ? 0 : materials.front()->GetInstanceID());
    for (ProceduralMaterial* material : materials)
        material->SetFlags(kProceduralUnusable);
}

// Inputs of a material linked before carry their package UIDs; one that has none yet learns them from
// a private link of its package alone.
bool LearnPackageInputUIDs(ProceduralMaterial& material, SubstanceArchive& package)
{
    std::vector<SubstanceInput>& inputs = material.GetInputs();
    // The first input speaks for the whole list; zero means the UIDs have not been learnt.
    if (inputs.empty() || inputs.front().internalIdentifier != 0)
        return true;
    Linker linker;
    const void* data = nullptr;
    size_t size = 0;
    if (!linker.Start(false) ||
        pkLinkerHandlePushAssemblyMemory(linker.handle, package.GetPackageData(), package.GetPackageSize()) != 0 ||
        pkLinkerHandleLink(linker.handle, &data, &size) != 0)
    {
        Fail(material, "Failed to initialize substance linker");
        return false;
    }
    PKHandle* handle = nullptr;
    SubstanceSystem* system = GetSubstanceSystem();
    // The linked bytes come from the linker, so the handle is opened, read and released while
    // `linker` is still alive.
    if (system && pkHandleInit(&handle, system->GetContext(), data, size, nullptr) == 0)
    {
        for (SubstanceInput& input : inputs)
        {
            // internalIndex still counts within the package linked alone at this point.
            // PackSubstances later overwrites it with the index in the batch's assembly, so the
            // UIDs have to be learnt before that.
            PKInputDesc desc;
            if (pkHandleGetInputDesc(handle, input.internalIndex, &desc) == 0)
                input.internalIdentifier = desc.uid;
        }
        pkHandleRelease(handle);
    }
    return true;
}
} // namespace

Mutex& GetSubstanceInputMutex()
{
    static Mutex mutex;
    return mutex;
}

// Requests one reformatted output per texture and moves the texture's current UID to it. The UID
// from before is kept as the link-time UID, by which PackSubstances selects outputs. The current
// UIDs must already reflect the push. Returns 0, or the first kit error, at which it stops.
int ShuffleOutputs(PKLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        if (!texture)
            continue;
        const uint32_t uid = texture->GetCurrentUID();
        texture->SetLinkTimeUID(uid);
        PKShuffle shuffle = {};
        // Usage 3 spreads source channel 1 over the three colour channels and puts channel 0 in
        // alpha, while usage 4 keeps each channel in place. In both, entries taken from channel 1
        // carry the pair 1, 0 and the others 0, 1.
        const int usage = texture->GetLightmapFormat();
        if (usage == 3)
        {
            for (int c = 0; c < 3; ++c)
                shuffle.channels[c] = {uid, 1, 1.0f, 0.0f};
            shuffle.channels[3] = {uid, 0, 0.0f, 1.0f};
            shuffle.useMapping = 1;
        }
        else if (usage == 4)
        {
            shuffle.channels[0] = {uid, 0, 0.0f, 1.0f};
            shuffle.channels[1] = {uid, 1, 1.0f, 0.0f};
            shuffle.channels[2] = {uid, 2, 0.0f, 1.0f};
            shuffle.channels[3] = {uid, 3, 0.0f, 1.0f};
            shuffle.useMapping = 1;
        }
        else
        {
            // Without both a source setting and a UID, alpha comes from the texture's own output.
            // With output 40 and grayscale alpha output 52 the entries are (40,0), (40,1), (40,2),
            // (52,0); with no alpha source the last is (40,3).
            const bool alphaSource = texture->GetAlphaSource() != 0 && texture->GetCurrentAlphaUID() != 0;
            const uint32_t alpha = alphaSource ? texture->GetCurrentAlphaUID() : uid;
            for (int c = 0; c < 3; ++c)
                shuffle.channels[c] = {uid, c, 0.0f, 0.0f};
            // A one-channel alpha source holds its value in channel 0; an output's own alpha is channel 3.
            shuffle.channels[3] = {alpha, alphaSource && texture->IsAlphaSourceGrayscale() ? 0 : 3, 0.0f, 0.0f};
        }
        // Four 8-bit channels stored alpha first take the alpha entry first.
        if (texture->GetChosenFormat() == 5)
        {
            // Alpha is saved first and the rest move up from the end, so no entry is overwritten
            // before it is copied: R, G, B, A becomes A, R, G, B.
            const PKShuffleEntry alpha = shuffle.channels[3];
            shuffle.channels[3] = shuffle.channels[2];
            shuffle.channels[2] = shuffle.channels[1];
            shuffle.channels[1] = shuffle.channels[0];
            shuffle.channels[0] = alpha;
        }
        const int chosen = texture->GetChosenFormat();
        // Formats not listed get code 0. Format 5 is among them, so its channel order is carried
        // by the shuffle alone.
        const uint32_t code = chosen == 10                   ? 1u
                              : chosen == 12                 ? 17u
                              : chosen == 32 || chosen == 33 ? 7u
                              : chosen == 34                 ? 11u
                                                             : 0u;
        uint32_t newUID = 0;
        const int error =
            pkLinkerHandleSetOutputFormat(linker, &newUID, code, texture->GetMipmapsOption(), 2, &shuffle);
        if (error != 0)
            return error;
        texture->SetCurrentUID(newUID);
        // An input that changes the alpha output also changes this texture. With package UID 11
        // and alpha UID 12, an input altering {12} ends up with {11, 12}; being a set, it does not
        // grow when the material is linked again.
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetPackageAlphaUID()))
                    input.alteredTexturesUID.insert(texture->GetPackageUID());
    }
    return 0;
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    Linker batch;
    if (!system || !batch.Start(true))
    {
        FailAll(materials, "Failed to initialize substance linker");
        return;
    }
    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
    {
        if (material->HasFlag(kProceduralUnusable))
            continue;
        SubstanceArchive* package = material->GetPackage();
        if (!package)
        {
            material->SetFlags(kProceduralUnusable);
            continue;
        }
        s_LinkingMaterial = material;
        // Current UIDs go back to the package's before the push, so numbers from an earlier batch
        // do not linger and a UID the callback does not report keeps its package value.
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture)
                texture->SetCurrentUID(texture->GetPackageUID());
        if (!LearnPackageInputUIDs(*material, *package))
            continue;
        for (SubstanceInput& input : material->GetInputs())
            input.currentIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture)
                texture->SetCurrentAlphaUID(texture->GetPackageAlphaUID());
        // One push serves different prototypes of a package, but a second material of the same
        // prototype needs its own copy of the graph. For prototypes A, B, A of one package, the
        // first A pushes, B reuses that push and the second A pushes again.
        if (!package->m_PushedInBatch || package->m_LinkedPrototypesInBatch.count(material->GetPrototypeName()))
        {
            if (pkLinkerHandlePushAssemblyMemory(batch.handle, package->GetPackageData(), package->GetPackageSize()) !=
                0)
            {
                Fail(*material, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
                continue;
            }
            package->m_PushedInBatch = true;
        }
        package->m_LinkedPrototypesInBatch.insert(material->GetPrototypeName());
        const int shuffled = ShuffleOutputs(batch.handle, material->GetTextures(), material->GetInputs());
        if (shuffled != 0)
        {
            char message[80];
            std::snprintf(message, sizeof(message), "Failed to pack substance (ShuffleOutputs, %d)", shuffled);
            Fail(*material, message);
            continue;
        }
        if (material->HasFlag(kProceduralFixedSizeAndSeed))
            for (SubstanceInput& input : material->GetInputs())
                if (IsLinkTimeConstantInput(input))
                {
                    // Values are stored as floats but the linker takes four integers, so 10.0 is
                    // passed as 10.
                    int32_t values[4];
                    for (int c = 0; c < 4; ++c)
                        values[c] = static_cast<int32_t>(input.value.scalar[c]);
                    if (pkLinkerHandleSetConstantInput(batch.handle, input.currentIdentifier, values) != 0)
                        break;
                }
        packed.push_back(material);
    }
    // From here on a UID reported by the kit changes no material.
    s_LinkingMaterial = nullptr;

    // The marks describe this batch only and must be cleared on each way out below, or the next
    // batch would skip a push it needs. It walks the full list, since materials that failed may
    // have marked their package too.
    auto resetBatchState = [&]
    {
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* package = material->GetPackage())
            {
                package->m_PushedInBatch = false;
                package->m_LinkedPrototypesInBatch.clear();
            }
    };
    // Selection starts from nothing, so outputs pushed for materials that failed are not selected.
    if (!packed.empty() && pkLinkerHandleSelectOutputs(batch.handle, kPKSelectClear, 0) != 0)
    {
        FailAll(packed, "Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        resetBatchState();
        return;
    }
    // Goes backwards so that erasing does not disturb the entries still to visit: removing index 1
    // of 3 moves index 2 down, and that one is already done.
    for (size_t i = packed.size(); i-- > 0;)
    {
        ProceduralMaterial* material = packed[i];
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (!texture)
                continue;
            const int error = pkLinkerHandleSelectOutputs(batch.handle, kPKSelectSelect, texture->GetLinkTimeUID());
            if (error != 0)
            {
                char message[80];
                std::snprintf(message, sizeof(message), "Failed to pack substance (Substance_Linker_Select_Select, %d)",
                              error);
                Fail(*material, message);
                packed.erase(packed.begin() + static_cast<long>(i));
                break;
            }
        }
    }
    if (packed.empty())
    {
        resetBatchState();
        return;
    }
    SubstanceLinkedData* record = static_cast<SubstanceLinkedData*>(MallocWithLabel(
        sizeof(SubstanceLinkedData), 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!record)
    {
        FailAll(packed, "Could not allocate memory for Substance data (PackSubstances)");
        resetBatchState();
        return;
    }
    // The block comes raw from the allocator; the tests of `data` and `referenceCount` below rely
    // on the values set by this constructor.
    new (record) SubstanceLinkedData();
    ProceduralMaterial& first = *packed.front();
    SubstanceArchive* firstPackage = first.GetPackage();
    // Only a batch of one instance copy can be stored under its prototype's name; a link of
    // several materials also holds the outputs of the others.
    const bool keepsInPackage = packed.size() == 1 && first.HasFlag(kProceduralInstanceCopy);
    const void* linked = nullptr;
    size_t linkedSize = 0;
    // A stored link saves only the link step. The pushes and shuffles above were still needed, as
    // they gave the textures and inputs their current UIDs.
    if (keepsInPackage && firstPackage->HasLinkedData(first.GetPrototypeName()))
    {
        record->data = const_cast<uint8_t*>(firstPackage->GetLinkedData(first.GetPrototypeName()));
        linkedSize = firstPackage->GetLinkedDataSize(first.GetPrototypeName());
    }
    else if (pkLinkerHandleLink(batch.handle, &linked, &linkedSize) != 0)
    {
        NORVO_FREE(kMemSubstance, record);
        FailAll(packed, "Failed to pack substances (substanceLinkerHandleLink)");
        resetBatchState();
        return;
    }
    // Tells who frees the block: the archive when the link was found or saved there, otherwise
    // this record's own copy.
    bool privateCopy = !keepsInPackage;
    if (keepsInPackage && !record->data)
    {
        if (firstPackage->SaveLinkedData(first.GetPrototypeName(), linked, linkedSize))
            record->data = const_cast<uint8_t*>(firstPackage->GetLinkedData(first.GetPrototypeName()));
        else
        {
            NORVO_WARNING_OBJECT((std::string("Failed to save SBSBIN data for material ") + first.GetName()).c_str(),
                                 first.GetInstanceID());
            privateCopy = true;
            // The material frees a private copy itself from now on.
            first.ClearFlags(kProceduralInstanceCopy);
        }
    }
    // The linked bytes belong to the linker, which is released when this function returns, so they
    // are copied out.
    if (privateCopy)
    {
        record->data =
            MallocWithLabel(linkedSize, 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
        if (!record->data)
        {
            NORVO_FREE(kMemSubstance, record);
            FailAll(packed, "Could not allocate memory for Substance linked data");
            resetBatchState();
            return;
        }
        std::memcpy(record->data, linked, linkedSize);
    }
    resetBatchState();
    if (pkHandleInit(&record->handle, system->GetContext(), record->data, linkedSize, nullptr) != 0)
    {
        // A block owned by the archive stays there for later copies of the prototype.
        if (privateCopy)
            NORVO_FREE(kMemSubstance, record->data);
        NORVO_FREE(kMemSubstance, record);
        FailAll(packed, "Failed to pack substances (substanceHandleInit)");
        return;
    }
    for (ProceduralMaterial* material : packed)
    {
        bool missing = false;
        for (SubstanceInput& input : material->GetInputs())
        {
            // The index is found by scanning the descriptions until the kit reports an error. If
            // the assembly lists UIDs 5, 9, 14, an input now numbered 14 gets index 2; -1 marks
            // one that was not found.
            input.internalIndex = static_cast<uint32_t>(-1);
            PKInputDesc desc;
            for (unsigned index = 0; pkHandleGetInputDesc(record->handle, index, &desc) == 0; ++index)
                if (desc.uid == input.currentIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            // Size and seed inputs fixed at link time may be absent from the assembly; any other
            // absent input fails the material.
            if (input.internalIndex == static_cast<uint32_t>(-1) &&
                !(material->HasFlag(kProceduralFixedSizeAndSeed) && IsLinkTimeConstantInput(input)))
                missing = true;
        }
        if (missing)
        {
            Fail(*material, "Failed to pack substances (SubstanceInputDesc)");
            continue;
        }
        material->SetLinkedData(record);
        // Counts the materials holding the record, so those that failed the lookup take no share.
        ++record->referenceCount;
    }
    // No material took the record, so it is freed here, the handle before the data it was opened
    // on.
    if (record->referenceCount == 0)
    {
        pkHandleRelease(record->handle);
        if (privateCopy)
            NORVO_FREE(kMemSubstance, record->data);
        NORVO_FREE(kMemSubstance, record);
    }
}
