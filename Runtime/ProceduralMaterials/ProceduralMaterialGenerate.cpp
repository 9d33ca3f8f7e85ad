// The per-computation steps the generation worker runs for the current request: which input values,
// hints and outputs go to the kit, then the start of the computation.
#include <cstring>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"

// Pass 0 pushes the values and the outputs they affect; pass 1 pushes hints and clears the input
// flags. Both share outputSet and changed, so the four Apply calls must keep this order. False
// means there was nothing to compute.
bool ProceduralMaterial::GenerateOutputs(std::map<ProceduralTexture*, PKOutputRecord>& outputs)
{
    if (HasFlag(kProceduralUnusable))
        return true;
    std::set<uint32_t> cachedSet;
    if (LoadCachedOutputs(cachedSet))
    {
        // With every output read from files the kit needs no values, so pending pushes are
        // dropped. The changed bits are left as they are.
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~kSubstanceInputPush;
        return true;
    }
    ResolveTextureInputSources();
    SubstanceSystem* system = GetSubstanceSystem();
    if (system)
        system->ActivateMaterial();
    bool changed = false;
    std::set<uint32_t> outputSet;
    ApplyInputs(0, changed, outputSet);
    // A readable material requests all its outputs, whichever inputs changed, and starts the
    // computation below even if changed is false.
    if (HasFlag(kProceduralReadable))
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture)
                outputSet.insert(texture->GetPackageUID());
    ApplyOutputs(changed, 0, outputSet, cachedSet);
    ApplyInputs(1, changed, outputSet);
    ApplyOutputs(changed, 1, outputSet, cachedSet);
    PKHandle* handle = GetSubstanceHandle();
    if (HasFlag(kProceduralReadable) || changed)
    {
        if (pkHandleStart(handle, 0) != 0)
            NORVO_ERROR_OBJECT("Failed to start substance computation", GetInstanceID());
        pkHandleEndBatch(handle);
        SaveCachedOutputs(outputs, cachedSet);
        return true;
    }
    pkHandleEndBatch(handle);
    return false;
}

// Pass 0 only reads the flags, because pass 1 still needs them to choose its hints; pass 1 then
// clears the changed and push bits. The image counter advances in both passes to match image
// inputs with m_TextureInputs.
void ProceduralMaterial::ApplyInputs(int pass, bool& changed, std::set<uint32_t>& outputSet)
{
    PKHandle* handle = GetSubstanceHandle();
    size_t image = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        const bool isImage = input.internalType == kSubstanceInputTypeImage;
        // These inputs are constants of the linked assembly while the flag is set, so there is
        // nothing to push. ApplyInputValue clears the flag when one of them is set.
        if (HasFlag(kProceduralFixedSizeAndSeed) && IsLinkTimeConstantInput(input))
            continue;
        if (pass == 1)
        {
            // A cached input is hinted in every computation, changed or not. The no-hint bit
            // suppresses the push but still counts as a change.
            if (input.flags & (kSubstanceInputChanged | kSubstanceInputCached))
            {
                if (!(input.flags & kSubstanceInputNoHint) &&
                    pkHandlePushInput(handle, 0x800, input.internalIndex, input.internalType, nullptr, nullptr) != 0)
                    NORVO_ERROR_OBJECT("Failed to apply substance input as hint", GetInstanceID());
                changed = true;
                input.flags &= ~kSubstanceInputChanged;
            }
            if (input.flags & kSubstanceInputPush)
            {
                changed = true;
                input.flags &= ~kSubstanceInputPush;
            }
        }
        else if (input.flags & (kSubstanceInputChanged | kSubstanceInputPush))
        {
            int32_t integers[4];
            const void* value = nullptr;
            if (input.internalType >= 0 && input.internalType <= 3)
                value = input.value.scalar;
            else if (IsSubstanceIntegerType(input.internalType))
            {
                // Inputs store integers as floats, so 3.0f is handed over as the int 3. All four
                // components are converted, whatever the type's count.
                for (int c = 0; c < 4; ++c)
                    integers[c] = static_cast<int32_t>(input.value.scalar[c]);
                value = integers;
            }
            else if (isImage)
            {
                // The kit asks for the pixels later, through the texture-input request on this record.
                if (image < m_TextureInputs.size())
                    value = m_TextureInputs[image].record;
                else
                    NORVO_ERROR_OBJECT("failed to apply substance input image", GetInstanceID());
            }
            else
                NORVO_ERROR_OBJECT("unsupported substance input type", GetInstanceID());
            if (value && pkHandlePushInput(handle, 0, input.internalIndex, input.internalType, value, nullptr) != 0)
                NORVO_ERROR_OBJECT("Failed to apply substance input", GetInstanceID());
            // Outputs are marked even if no value could be pushed.
            outputSet.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        }
        if (isImage)
            ++image;
    }
}

void ProceduralMaterial::ApplyOutputs(bool& changed, int pass, std::set<uint32_t>& outputSet,
                                      const std::set<uint32_t>& cachedSet)
{
    // A texture without data yet must be computed even if no input touched it. Pass 1 need not
    // repeat this, as the set carries over.
    if (pass == 0)
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture && texture->GetDataWidth() == 0)
            {
                outputSet.insert(texture->GetPackageUID());
                changed = true;
            }
    SubstanceSystem* system = GetSubstanceSystem();
    // The registry is rebuilt in each pass, so it ends up holding the outputs of the last one.
    if (system)
        system->ClearOutputRegistry();
    std::vector<uint32_t> outputs;
    // Selection goes by package UID, but the kit and the registry are given the current UID;
    // mixing them up would break the lookup.
    for (ProceduralTexture* texture : m_ResolvedTextures)
        if (texture && outputSet.count(texture->GetPackageUID()) && !cachedSet.count(texture->GetPackageUID()))
        {
            if (system)
                system->RegisterOutput(texture->GetCurrentUID(), texture);
            outputs.push_back(texture->GetCurrentUID());
        }
    // Resetting changed here is what prevents a needless start. If the only changed input alters
    // no textures, pass 1 sets changed to true, this branch sets it back to false, and
    // GenerateOutputs returns false unless the material is readable.
    if (outputs.empty())
    {
        outputSet.clear();
        changed = false;
        return;
    }
    if (pkHandlePushOutputs(GetSubstanceHandle(), pass == 0 ? 2 : 0x802, outputs.data(),
                            static_cast<unsigned>(outputs.size()), nullptr) != 0)
        NORVO_ERROR_OBJECT("Failed to apply substance texture outputs", GetInstanceID());
}
