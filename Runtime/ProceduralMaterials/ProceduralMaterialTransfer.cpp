// The serialized form of a procedural material. Reading drops the flag bits that only mean something
// while the material lives (0x1, 0x10000), marks every input to be pushed and none cached, and gives
// an unnamed prototype the object's name.
#include <type_traits>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_GenerateMipmaps);
    transfer.Align();
    TRANSFER(m_Textures);
    uint32_t flags = GetFlags();
    transfer.Transfer(flags, "m_Flags");
    if (transfer.IsReading())
        flags &= ~(kProceduralNoPlayerMeaning | kProceduralInputChangedUncached);
    else if (transfer.IsWriting() || std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        flags &= ~kProceduralInputChangedUncached;
    m_Flags.store(flags);
    TRANSFER(m_LoadingBehavior);
    TRANSFER(m_SubstancePackage);
    TRANSFER(m_Inputs);
    if (transfer.IsReading())
        for (SubstanceInput& input : m_Inputs)
            input.flags = (input.flags & ~kSubstanceInputCached) | kSubstanceInputPush;
    TRANSFER(m_PrototypeName);
    TRANSFER(m_AnimationUpdateRate);
    TRANSFER(m_Hash);
    if (m_PrototypeName.empty() && !std::is_same<TransferFunction, TypeTreeTransfer>::value)
        m_PrototypeName = GetName();
}

NORVO_IMPLEMENT_TRANSFER(ProceduralMaterial)
