#pragma once
// The stored navigation formats: a tile block ("DNAV", version 13) and a tile set ("MSET", version 1).
// All fields are little-endian and every record size is a multiple of 4, so a block that starts 4-byte
// aligned has every section aligned. A tile block is used in place once it is in a mesh: the mesh keeps
// pointers into it and writes links, first-link fields, connection vertices and polygon flags.
#include <cstddef>
#include <cstdint>

// Compared as 32-bit values: a little-endian file starts with the bytes "VAND" and "TESM".
const uint32_t kTileMagic = 0x444E4156u; // 'D''N''A''V'
const int32_t kTileVersion = 13;
const uint32_t kTileSetMagic = 0x4D534554u; // 'M''S''E''T'
const int32_t kTileSetVersion = 1;

const int kMaxPolyVerts = 6;
// Polygon neighbour values: 1..0x7FFF name a polygon of the tile (index + 1); bit 15 marks a tile
// border, the low byte then holds the neighbour tile's side.
const uint16_t kPolyExternalLink = 0x8000;
const uint32_t kNullLink = 0xFFFFFFFFu;
const uint8_t kLinkNoSide = 0xFF;
// Link edge of the link from a landing polygon back to a connection polygon.
const uint8_t kLinkBackToConnection = 0xFF;

const uint8_t kPolyTypeGround = 0;
const uint8_t kPolyTypeOffMeshConnection = 1;

// Header flag: no detail mesh; each ground polygon is its own height surface (fan triangles).
const uint32_t kTileFlagNoDetailMesh = 1u;
// Tile flag kept by the mesh: the mesh owns the block and frees it.
const uint32_t kTileFreeData = 1u;

const uint8_t kOffMeshConnectionBidirectional = 1;

struct TileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userId;
    int32_t polyCount;
    int32_t vertCount;
    int32_t linkCapacity;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t treeNodeCount;
    int32_t offMeshCount;
    int32_t firstOffMeshPoly;
    uint32_t flags;
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float bmin[3];
    float bmax[3];
    float quantScale;
};

struct NavPoly
{
    uint32_t firstLink;
    uint16_t verts[kMaxPolyVerts];
    uint16_t neighbours[kMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return areaAndType >> 6; }
    void setArea(uint8_t a) { areaAndType = static_cast<uint8_t>((areaAndType & 0xC0) | (a & 0x3F)); }
    void setType(uint8_t t) { areaAndType = static_cast<uint8_t>((areaAndType & 0x3F) | (t << 6)); }
};

struct NavLink
{
    uint32_t ref;  // neighbour polygon reference, 0 = none
    uint32_t next; // next link of the same polygon or of the free chain; kNullLink ends it
    uint8_t edge;  // edge crossed; for a connection polygon 0 = at the start, 1 = at the end
    uint8_t side;  // side of the neighbour tile, kLinkNoSide inside the tile
    uint8_t bmin;  // shared part of the edge, in 1/255 of the edge
    uint8_t bmax;
};

// One per ground polygon, by polygon index.
struct DetailMeshInfo
{
    uint32_t firstDetailVert;
    uint32_t firstDetailTri;
    uint16_t vertCount;
    uint16_t triCount;
};

struct DetailTriangle
{
    // Below the polygon's vertCount: polygon vertex verts[v]; else detail vertex firstDetailVert + v - vertCount.
    uint16_t v[3];
    // 2 bits per edge, 1 = on the polygon boundary. Written by the tile writers, not read at run time.
    uint16_t edgeFlags;
};

// Depth-first bounding-volume tree node, corners quantized relative to the header's bmin.
struct BVNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t i; // >= 0: leaf with this polygon index; < 0: -i nodes (this one included) to skip the subtree
};

struct TileOffMeshConnection
{
    float pos[6]; // start then end
    float rad;    // snap radius
    float cost;   // -1: the area cost applies
    uint16_t poly;
    uint8_t flags; // kOffMeshConnectionBidirectional
    uint8_t side;  // side of the tile holding the end, kLinkNoSide inside this tile
    uint32_t userId;
};

// The 28 bytes of mesh parameters, as stored at offset 12 of a tile set.
struct TiledMeshParams
{
    float orig[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
};

struct TileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    TiledMeshParams params;
};

struct TileSetRecordHeader
{
    uint32_t tileRef; // 0: empty slot
    int32_t dataSize; // 0: empty slot
};

static_assert(sizeof(TileHeader) == 104, "tile header layout");
static_assert(sizeof(NavPoly) == 36, "polygon layout");
static_assert(sizeof(NavLink) == 12, "link layout");
static_assert(sizeof(DetailMeshInfo) == 12, "detail mesh layout");
static_assert(sizeof(DetailTriangle) == 8, "detail triangle layout");
static_assert(sizeof(BVNode) == 16, "tree node layout");
static_assert(sizeof(TileOffMeshConnection) == 40, "off-mesh connection layout");
static_assert(sizeof(TiledMeshParams) == 28, "mesh parameter layout");
static_assert(sizeof(TileSetHeader) == 40, "tile set header layout");
static_assert(sizeof(TileSetRecordHeader) == 8, "tile record layout");

// The byte length a tile block with these counts must have; negative counts give -1.
int64_t TileDataSize(const TileHeader& header);
