#include "Runtime/Objects/Managers/TagManager.h"

#include <type_traits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TagManager)

namespace
{
const std::string s_NoName;
const TransferMetaFlags kBuiltinLayerFlags = 0x10;
} // namespace

template <class TransferFunction> void SortingLayerEntry::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(userID);
    TRANSFER(uniqueID);
    transfer.Align();
}

TagManager::~TagManager() {}

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The manager holds no references.
    if (std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        return;

    std::vector<std::string> tags;
    std::string layers[kLayerCount];
    if (transfer.IsWriting())
    {
        CollectTagNames(kFirstUserTag, 30000, &tags);
        if (tags.empty() || !tags.back().empty())
            tags.push_back(std::string());
        for (int i = 0; i < kLayerCount; ++i)
            layers[i] = LayerName(i);
    }
    if (transfer.IsReading())
        RegisterDefaultTagsAndLayers();

    transfer.Transfer(tags, "tags", kSimpleEditorMask);
    for (int i = 0; i < kLayerCount; ++i)
    {
        const std::string fieldName = Format(i < 8 ? "Builtin Layer %d" : "User Layer %d", i);
        transfer.Transfer(layers[i], fieldName.c_str(), i < 8 ? kBuiltinLayerFlags : kNoTransferMetaFlags);
    }
    TRANSFER(m_SortingLayers);

    if (transfer.IsReading())
    {
        for (size_t i = 0; i < tags.size(); ++i)
            RegisterTag(kFirstUserTag + static_cast<int>(i), tags[i]);
        // The built-in layers keep their built-in names whatever the file says.
        for (int i = 8; i < kLayerCount; ++i)
            RegisterLayer(i, layers[i]);
        FindDefaultSortingLayer();
    }
}

NORVO_IMPLEMENT_TRANSFER(TagManager)

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.clear();
    SortingLayerEntry entry;
    entry.name = "Default";
    entry.userID = 0;
    entry.uniqueID = 0;
    m_SortingLayers.push_back(entry);
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::SetSortingLayers(const std::vector<SortingLayerEntry>& layers)
{
    m_SortingLayers = layers;
    FindDefaultSortingLayer();
}

void TagManager::FindDefaultSortingLayer()
{
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultSortingLayerIndex = static_cast<int>(i);
            return;
        }
    }
    SortingLayerEntry entry;
    entry.name = "Default";
    entry.userID = 0;
    entry.uniqueID = 0;
    m_SortingLayers.insert(m_SortingLayers.begin(), entry);
    m_DefaultSortingLayerIndex = 0;
}

const std::string& TagManager::GetSortingLayerName(int value) const
{
    const long index = static_cast<long>(value) + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= static_cast<long>(m_SortingLayers.size()))
        return s_NoName;
    return m_SortingLayers[static_cast<size_t>(index)].name;
}

uint32_t TagManager::GetSortingLayerUserID(int value) const
{
    const long index = static_cast<long>(value) + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= static_cast<long>(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[static_cast<size_t>(index)].userID;
}

uint32_t TagManager::GetSortingLayerUniqueIDFromName(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
        if (entry.name == name)
            return entry.uniqueID;
    return 0;
}

std::string TagManager::GetSortingLayerNameFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return "Default";
    for (const SortingLayerEntry& entry : m_SortingLayers)
        if (entry.uniqueID == uniqueID)
            return entry.name;
    return "<unknown layer>";
}

int TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    return 0;
}

uint32_t TagManager::GetSortingLayerUniqueIDFromUserID(uint32_t userID) const
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
        if (entry.userID == userID)
            return entry.uniqueID;
    return 0;
}

int TagManager::GetSortingLayerValueFromName(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].name == name)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    return 0;
}

bool TagManager::IsSortingLayerUniqueIDValid(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return true;
    for (const SortingLayerEntry& entry : m_SortingLayers)
        if (entry.uniqueID == uniqueID)
            return true;
    return false;
}

TagManager* GetTagManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), TagManager::kClassID))
        return nullptr;
    return static_cast<TagManager*>(manager);
}

void RegisterDefaultTagsAndLayers()
{
    ClearTagsAndLayers();
    if (TagManager* manager = GetTagManagerPtr())
        manager->ResetSortingLayers();

    RegisterTag(0, "Untagged");
    RegisterTag(1, "Respawn");
    RegisterTag(2, "Finish");
    RegisterTag(3, "EditorOnly");
    RegisterTag(5, "MainCamera");
    RegisterTag(7, "GameController");
    RegisterTag(6, "Player");

    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
    RegisterLayer(5, "UI");
}

std::string GetSortingLayerName(int value)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerName(value) : std::string();
}

uint32_t GetSortingLayerUserID(int value)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerUserID(value) : 0;
}

uint32_t GetSortingLayerUniqueIDFromName(const std::string& name)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerUniqueIDFromName(name) : 0;
}

std::string GetSortingLayerNameFromUniqueID(uint32_t uniqueID)
{
    const TagManager* manager = GetTagManagerPtr();
    if (!manager)
        return uniqueID == 0 ? "Default" : "<unknown layer>";
    return manager->GetSortingLayerNameFromUniqueID(uniqueID);
}

int GetSortingLayerValueFromUniqueID(uint32_t uniqueID)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerValueFromUniqueID(uniqueID) : 0;
}

uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerUniqueIDFromUserID(userID) : 0;
}

int GetSortingLayerValueFromName(const std::string& name)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->GetSortingLayerValueFromName(name) : 0;
}

bool IsSortingLayerUniqueIDValid(uint32_t uniqueID)
{
    const TagManager* manager = GetTagManagerPtr();
    return manager ? manager->IsSortingLayerUniqueIDValid(uniqueID) : uniqueID == 0;
}
