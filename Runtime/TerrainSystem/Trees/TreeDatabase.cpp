/*
 * Edits a terrain's tree lists and tells the terrain's users what changed. Edits of the instance
 * list run ValidateTrees and then report TreesChanged; a change of prototypes validates too, but
 * ends in RefreshPrototypes, which rebuilds the derived data and has renderers flushed. Validation
 * comes before the notice because users may look up a tree's prototype by its index. Heights come
 * from the owner's heightmap through HeightAt.
 */
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

#include <algorithm>
#include <set>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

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
    // Clearing first makes resize build each entry afresh, so nothing derived from an earlier
    // prefab survives in a reused slot.
    m_PrototypeData.clear();
    m_PrototypeData.resize(m_Prototypes.size());
    for (size_t i = 0; i < m_Prototypes.size(); ++i)
        m_PrototypeData[i].Set(m_Prototypes[i], m_Owner);
    m_Owner.UpdateUsers(FlushRenderers);
}

void TreeDatabase::SetTreePrototypes(const std::vector<TreePrototype>& prototypes)
{
    m_Prototypes = prototypes;
    // Has to follow the assignment, since trees are checked against the new count: going from
    // three prototypes to two drops the trees of index 2.
    ValidateTrees();
    RefreshPrototypes();
}

void TreeDatabase::UpdateTreeInstances()
{
    ValidateTrees();
    m_Owner.UpdateUsers(TreesChanged);
}

void TreeDatabase::ValidateTrees()
{
    const int count = static_cast<int>(m_Prototypes.size());
    std::set<int> invalid;
    // Survivors move down over the gaps in their old order: with two prototypes, trees of index 0,
    // 5, 1 end as 0, 1 with kept at 2.
    size_t kept = 0;
    for (size_t i = 0; i < m_Instances.size(); ++i)
    {
        TreeInstance& tree = m_Instances[i];
        tree.position.x = std::min(std::max(tree.position.x, 0.0f), 1.0f);
        tree.position.y = std::min(std::max(tree.position.y, 0.0f), 1.0f);
        tree.position.z = std::min(std::max(tree.position.z, 0.0f), 1.0f);
        if (tree.index < 0 || tree.index >= count)
        {
            invalid.insert(tree.index);
            continue;
        }
        m_Instances[kept++] = tree;
    }
    m_Instances.resize(kept);
    for (int index : invalid)
        NORVO_ERROR(Format("Tree removed: invalid prototype index %d", index));
}

float TreeDatabase::HeightAt(const TreeInstance& instance) const
{
    const Heightmap& heightmap = m_Owner.GetHeightmap();
    // Dividing by the terrain's height normalizes the result: 30 units up on a terrain 120 high
    // gives 0.25.
    return heightmap.GetInterpolatedHeight(instance.position.x, instance.position.z) / heightmap.GetSize().y;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_Instances)
        tree.position.y = HeightAt(tree);
    ValidateTrees();
    m_Owner.UpdateUsers(TreesChanged);
}

bool TreeDatabase::AddTree(const TreeInstance& instance)
{
    if (instance.index < 0 || instance.index >= static_cast<int>(m_Prototypes.size()))
    {
        NORVO_ERROR(Format("Cannot add tree instance: invalid prototype index %d", instance.index));
        return false;
    }
    m_Instances.push_back(instance);
    m_Instances.back().position.y = HeightAt(m_Instances.back());
    // The new tree has passed the index check and order is kept, so it is still the last instance
    // when users are told; TreeCullNode::Insert takes the last one.
    ValidateTrees();
    m_Owner.UpdateUsers(TreesChanged);
    return true;
}

int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    const float squaredRadius = radius * radius;
    const size_t before = m_Instances.size();
    std::vector<TreeInstance> survivors;
    survivors.reserve(before);
    for (const TreeInstance& tree : m_Instances)
    {
        // The point's y is the terrain's z. Distances are normalized, so on a terrain of 1000 by
        // 500 a radius of 0.1 reaches 100 units in x but 50 in z.
        const float dx = tree.position.x - position.x, dz = tree.position.z - position.y;
        const bool matches = prototypeIndex == -1 || tree.index == prototypeIndex;
        if (!(matches && dx * dx + dz * dz <= squaredRadius))
            survivors.push_back(tree);
    }
    // Counted before validation, so trees dropped there are not part of the answer.
    const int removed = static_cast<int>(before - survivors.size());
    if (removed == 0)
        return 0;
    m_Instances.swap(survivors);
    ValidateTrees();
    m_Owner.UpdateUsers(TreesChanged);
    return removed;
}

void TreeDatabase::RemoveTreePrototype(int)
{
    NORVO_ERROR("only implemented in editor");
}
