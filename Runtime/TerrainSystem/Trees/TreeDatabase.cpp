#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainSerializeFields.h"

template <class TransferFunction> void TreeInstance::Transfer(TransferFunction& transfer)
{
    TRANSFER(position);
    TRANSFER(widthScale);
    TRANSFER(heightScale);
    Color32Field colorField{color};
    transfer.Transfer(colorField, "color");
    Color32Field lightmapColorField{lightmapColor};
    transfer.Transfer(lightmapColorField, "lightmapColor");
    TRANSFER(index);
}

template <class TransferFunction> void TreePrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(prefab);
    TRANSFER(bendFactor);
}

NORVO_INSTANTIATE_SERIALIZE(TreeInstance)
NORVO_INSTANTIATE_SERIALIZE(TreePrototype)

void TreeDatabase::RefreshPrototypes()
{
    m_Owner.UpdateUsers(FlushRenderers);
}
