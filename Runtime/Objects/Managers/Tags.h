#pragma once
// Process-wide tag and layer tables: tag ids by name and names by id, layer numbers by name and the 32
// layer names. Created at start-up (and on first use), filled when a TagManager is read, freed by the
// engine's clean-up. Main thread only; no lock.
#include <string>
#include <vector>

enum
{
    kLayerCount = 32,
    kFirstUserTag = 20000,
};

// -1 when no tag has the name.
int TagFromName(const std::string& name);
// A process-wide empty string when no tag has the id.
const std::string& TagName(int tag);
// -1 when no layer has the name.
int LayerFromName(const std::string& name);
// Possibly empty; 32 or more (or a negative number) is reported and answers the empty string.
const std::string& LayerName(int layer);

// The first definition of a name or id wins; a repeated one is logged.
void RegisterTag(int tag, const std::string& name);
void RegisterLayer(int layer, const std::string& name);

// Empties both tag tables, the layer table and every layer name.
void ClearTagsAndLayers();
// The names of the tags with ids from `from` to `to`, in id order.
void CollectTagNames(int from, int to, std::vector<std::string>* names);
