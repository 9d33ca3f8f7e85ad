#pragma once
// The tag manager (class id 78, "TagManager", slot 2): reads the project's tags and layer names into the
// process-wide tables (Tags.h) and keeps the sorting layers itself. A sorting layer's value is its index
// minus the default layer's index. Main thread only.
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct SortingLayerEntry
{
    NORVO_DECLARE_SERIALIZE(SortingLayerEntry)

    std::string name;
    uint32_t userID = 1;   // 0 marks the default layer
    uint32_t uniqueID = 1; // what renderers store; 0 is the default layer
};

class TagManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(TagManager, ClassID::kTagManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit TagManager(MemLabel label) : GlobalGameManager(label) {}
    ~TagManager() override;

    bool HasClassMarker() const override { return true; }

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    // Leaves the single "Default" layer (user id 0, unique id 0).
    void ResetSortingLayers();
    // The layers in drawing order, as the project's data writers lay them out before writing the manager;
    // a default layer is put in front when none has user id 0.
    void SetSortingLayers(const std::vector<SortingLayerEntry>& layers);

    const std::string& GetSortingLayerName(int value) const;
    uint32_t GetSortingLayerUserID(int value) const;
    uint32_t GetSortingLayerUniqueIDFromName(const std::string& name) const;
    std::string GetSortingLayerNameFromUniqueID(uint32_t uniqueID) const;
    int GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID) const;
    int GetSortingLayerValueFromName(const std::string& name) const;
    bool IsSortingLayerUniqueIDValid(uint32_t uniqueID) const;

  private:
    // The index of the first entry with user id 0, adding one in front when there is none.
    void FindDefaultSortingLayer();

    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultSortingLayerIndex = 0;
};

// The manager of slot 2, or null.
TagManager* GetTagManagerPtr();

// Resets the tag and layer tables to the built-in tags and layers (and the bound manager's sorting
// layers to the single default one).
void RegisterDefaultTagsAndLayers();

// The sorting-layer queries on the manager of slot 2; neutral answers while none is bound.
std::string GetSortingLayerName(int value);
uint32_t GetSortingLayerUserID(int value);
uint32_t GetSortingLayerUniqueIDFromName(const std::string& name);
std::string GetSortingLayerNameFromUniqueID(uint32_t uniqueID);
int GetSortingLayerValueFromUniqueID(uint32_t uniqueID);
uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID);
int GetSortingLayerValueFromName(const std::string& name);
bool IsSortingLayerUniqueIDValid(uint32_t uniqueID);
// The name the canvas uses: true for 0, the default layer, and for ids of existing layers.
inline bool IsValidSortingLayerID(uint32_t uniqueID)
{
    return IsSortingLayerUniqueIDValid(uniqueID);
}
