#include "Runtime/TerrainSystem/SplatDatabase.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

template <class TransferFunction> void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(normalMap);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}

NORVO_INSTANTIATE_SERIALIZE(SplatPrototype)

template <class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
}

template void SplatDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void SplatDatabase::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void SplatDatabase::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void SplatDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
