#pragma once
// Baked occlusion data: cells (boxes the camera can stand in), gates (portals joining two cells) and
// objects (the boxes of static renderers with the cells they overlap), each gate and object carrying
// the user id the baker was given. Loaded from bytes, which the data object keeps as they came, so
// GetOcclusionDataBytes/GetOcclusionDataSerializedSize give them back for writing.
//
//   std::string error;
//   OcclusionData* data = LoadOcclusionData(bytes, count, &error); // null: damaged or unknown
//   if (data && IsOcclusionDataOutdated(*data)) { FreeOcclusionData(data); data = nullptr; }
//
// The caller owns a loaded object and frees it with FreeOcclusionData. Immutable once loaded, so
// queries on the main thread may share it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/MinMaxAABB.h"

// The layout written by the baker. Data of an older version loads as outdated, without content.
constexpr uint32_t kOcclusionDataVersion = 2;
constexpr char kOcclusionDataMagic[4] = {'N', 'O', 'C', 'D'};

struct OcclusionGate
{
    int32_t userId = 0;
    int32_t cells[2] = {-1, -1}; // -1 when the portal touches fewer than two cells
    MinMaxAABB box;
};

struct OcclusionObject
{
    int32_t userId = 0;
    MinMaxAABB box;
    std::vector<int32_t> cells; // empty: the object lies outside every cell and is never hidden
};

struct OcclusionData
{
    std::vector<uint8_t> bytes; // the serialized form, as loaded
    uint32_t version = 0;
    bool outdated = false;
    std::vector<MinMaxAABB> cells;
    std::vector<OcclusionGate> gates;
    std::vector<OcclusionObject> objects;
    MinMaxAABB bounds; // of every cell and object
};

// Null (and a reason in error, when given) for bytes that are not occlusion data, of a newer version,
// or damaged.
OcclusionData* LoadOcclusionData(const uint8_t* bytes, size_t count, std::string* error = nullptr);
void FreeOcclusionData(OcclusionData* data);
bool IsOcclusionDataOutdated(const OcclusionData& data);
// The bytes as loaded, outdated ones included, so writing never changes what a file held.
size_t GetOcclusionDataSerializedSize(const OcclusionData& data);
const uint8_t* GetOcclusionDataBytes(const OcclusionData& data);

inline int GetOcclusionObjectCount(const OcclusionData& data)
{
    return int(data.objects.size());
}
inline int GetOcclusionGateCount(const OcclusionData& data)
{
    return int(data.gates.size());
}
inline int32_t GetOcclusionObjectUserId(const OcclusionData& data, int index)
{
    return data.objects[size_t(index)].userId;
}
inline int32_t GetOcclusionGateUserId(const OcclusionData& data, int index)
{
    return data.gates[size_t(index)].userId;
}
