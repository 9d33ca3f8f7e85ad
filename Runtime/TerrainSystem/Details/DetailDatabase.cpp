#include "Runtime/TerrainSystem/Details/DetailDatabase.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TerrainSystem/TerrainSerializeFields.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

template <class TransferFunction> void DetailPatch::Transfer(TransferFunction& transfer)
{
    TRANSFER(bounds);
    AlignedBytesField layers{layerIndices};
    transfer.Transfer(layers, "layerIndices");
    AlignedBytesField counts{numberOfObjects};
    transfer.Transfer(counts, "numberOfObjects");
}

template <class TransferFunction> void DetailPrototype::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(prototype);
    TRANSFER(prototypeTexture);
    TRANSFER(minWidth);
    TRANSFER(maxWidth);
    TRANSFER(minHeight);
    TRANSFER(maxHeight);
    TRANSFER(noiseSpread);
    TRANSFER(bendFactor);
    FloatColorField healthy{healthyColor};
    transfer.Transfer(healthy, "healthyColor");
    FloatColorField dry{dryColor};
    transfer.Transfer(dry, "dryColor");
    TRANSFER(lightmapFactor);
    TRANSFER(renderMode);
    TRANSFER(usePrototypeMesh);
}

NORVO_INSTANTIATE_SERIALIZE(DetailPatch)
NORVO_INSTANTIATE_SERIALIZE(DetailPrototype)

template <class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Patches);
    TRANSFER(m_DetailPrototypes);
    TRANSFER(m_PatchCount);
    TRANSFER(m_PatchSamples);
    TRANSFER(m_RandomRotations);
    FloatColorField tint{m_WavingGrassTint};
    transfer.Transfer(tint, "WavingGrassTint");
    TRANSFER(m_WavingGrassStrength);
    TRANSFER(m_WavingGrassAmount);
    TRANSFER(m_WavingGrassSpeed);
    transfer.Transfer(m_Trees.GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_Trees.GetPrototypes(), "m_TreePrototypes");
    TRANSFER(m_PreloadTextureAtlasData);
}

template void DetailDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void DetailDatabase::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void DetailDatabase::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void DetailDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
