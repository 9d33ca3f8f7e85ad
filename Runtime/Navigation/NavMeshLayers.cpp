/*
 * Keeps a fixed table of layer names and costs, transfers it field by field, and passes cost
 * changes on to the running crowd. The table is the lasting copy: SetLayerCost stores the value
 * there first and then tells NavMeshManager, which acts on it only while a crowd exists. The two
 * cost calls check their index, whereas GetLayer and SetLayerName index the array directly and
 * rely on the caller.
 */
#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NavMeshLayers)

namespace
{
// Fields a layer's edit type does not open to editing.
const TransferMetaFlags kNotEditable = 0x10;
const TransferMetaFlags kEditTypeFlags = 0x11;
const int kBuiltinLayerCount = 3;
} // namespace

template <class TransferFunction> void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // The two low bits of editType choose the flags: with editType 2 the name gets kNotEditable
    // and the cost stays open.
    transfer.Transfer(name, "name", (editType & 1) ? kNoTransferMetaFlags : kNotEditable);
    transfer.Transfer(cost, "cost", (editType & 2) ? kNoTransferMetaFlags : kNotEditable);
    transfer.Transfer(editType, "editType", kEditTypeFlags);
}

NavMeshLayers::NavMeshLayers(MemLabel label) : GlobalGameManager(label) {}

template <class TransferFunction> void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        // User layers are numbered from 0 again, so index 3 becomes "User Layer 0" and index 31
        // "User Layer 28". These strings are the field keys, so changing them or
        // kBuiltinLayerCount stops existing data from matching.
        const std::string field =
            i < kBuiltinLayerCount ? Format("Built-in Layer %d", i) : Format("User Layer %d", i - kBuiltinLayerCount);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
}

NORVO_IMPLEMENT_TRANSFER(NavMeshLayers)

void NavMeshLayers::ResetToDefaults()
{
    Super::ResetToDefaults();
    // The user layers keep their names.
    m_Layers[0] = {"Default", 1.0f, 2};
    m_Layers[1] = {"Not Walkable", 1.0f, 0};
    m_Layers[2] = {"Jump", 2.0f, 2};
    for (int i = kBuiltinLayerCount; i < kLayerCount; ++i)
    {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = 3;
    }
}

float NavMeshLayers::GetLayerCost(unsigned index) const
{
    // The index is unsigned, so a negative int passed by a caller turns into a huge value and
    // fails this one test too.
    if (index >= static_cast<unsigned>(kLayerCount))
    {
        NORVO_ERROR("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

void NavMeshLayers::SetLayerCost(unsigned index, float cost)
{
    if (index >= static_cast<unsigned>(kLayerCount))
    {
        NORVO_ERROR("Index out of bounds");
        return;
    }
    m_Layers[index].cost = cost;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->SetLayerCost(static_cast<int>(index), cost);
}

int NavMeshLayers::GetNavMeshLayerFromName(const std::string& name) const
{
    // Names need not be unique; the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (m_Layers[i].name == name)
            return i;
    return -1;
}

NavMeshLayers* GetNavMeshLayers()
{
    return static_cast<NavMeshLayers*>(GetManagerPtrFromContext(ManagerContext::kNavMeshLayers));
}
