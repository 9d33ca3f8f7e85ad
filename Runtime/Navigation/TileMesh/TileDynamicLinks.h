#pragma once
// The run-time off-mesh connections of one tile slot, kept beside the tile table so that a tile block
// keeps its stored layout and a tile swap leaves the neighbours' connections alone. Both pools grow by
// doubling (first capacity 4) under the navigation label and are reused through free lists; growth
// moves a pool, so a pointer into one is not kept across a take. Owned by dtNavMesh, one per slot.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/TileFormat.h"

struct DynamicOffMeshConnection
{
    float pos[6]; // start and end as passed in
    float rad;    // the start tile's agentRadius
    float cost;   // -1: the area cost applies
    uint16_t poly;
    uint8_t flags; // kOffMeshConnectionBidirectional
    uint8_t side;  // side of the end tile from the start tile, kLinkNoSide when both ends are in the start tile
    uint32_t userId;
    int32_t firstLink; // the connection's own links in the start tile's link pool, -1 for none
    float startOnMesh[3];
    float endOnMesh[3];
    uint16_t linkType;
    uint32_t areaMask; // 1 << area, 0 when area >= 32
    uint8_t area;
    int32_t next; // chain of the free or the used list
};

struct TileDynamicLinks
{
    int32_t polyCount = 0;             // stored polygons of the slot's tile, 0 when the slot is empty
    uint32_t* polyFirstLink = nullptr; // per stored polygon, kNullLink for none
    int32_t linkFreeHead = -1;
    int32_t linkPoolSize = 0;
    NavLink* links = nullptr;
    int32_t connFreeHead = -1;
    int32_t connPoolSize = 0;
    DynamicOffMeshConnection* connections = nullptr;
    int32_t connUsedHead = -1;
};

// Takes a free entry, growing the pool when none is left; -1 when growth fails (the pool is unchanged).
int32_t takeDynamicLink(TileDynamicLinks& store);
void releaseDynamicLink(TileDynamicLinks& store, int32_t index);
int32_t takeDynamicConnection(TileDynamicLinks& store);
// Rebuilds both free lists over the whole capacity in index order; no connection in use, every
// polygon chain empty.
void resetDynamicLinks(TileDynamicLinks& store);
// Gives a store for a tile of polyCount polygons (a fresh head array) with reset pools; false when the
// head array cannot be allocated.
bool prepareDynamicLinks(TileDynamicLinks& store, int polyCount);
// The slot's tile is gone: no polygons, no connections in use; the pools keep their memory.
void clearDynamicLinks(TileDynamicLinks& store);
void destroyDynamicLinks(TileDynamicLinks& store);
