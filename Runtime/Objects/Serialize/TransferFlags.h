#pragma once
// Option bits of a transfer (carried by every visitor) and meta-flag bits of a field (type trees,
// reference remapping). Bits without a name here travel as the field declarations give them.
#include <cstdint>

typedef uint32_t TransferMetaFlags;

enum : uint32_t
{
    kNoTransferMetaFlags = 0,
    // Type-tree children of a reference ("m_FileID", "m_PathID") and of strings' "Array".
    kHideInEditorMask = 0x1,
    // The collector of referenced objects follows only references carrying this bit.
    kStrongPPtrMask = 0x40,
    // The node takes no index when the transfer flags hold kTransferFlagIgnoreDebugProperties.
    // Plain settings and script fields (numbers, key names, small vectors) shown as one simple value.
    kSimpleEditorMask = 0x800,
    kDebugPropertyMask = 0x1000,
    kAlignBytesFlag = 0x4000,
    kAnyChildUsesAlignBytesFlag = 0x8000,
    // Set on the nodes of small math value types (vectors, quaternions, float colours).
    kTransferUsingFlowMappingStyle = 0x200000,
};

enum : uint32_t
{
    kNoTransferFlags = 0,
    // References travel as (file id, path id) of a serialized file instead of instance ids.
    kReadWriteFromSerializedFile = 0x1,
    kTransferFlagIgnoreDebugProperties = 0x20,
    // The data is in the other byte order.
    kSwapEndianess = 0x200,
    // Leaves out a component's link to its game object; set by every copy between live objects.
    kIgnoreGameObjectLink = 0x4000,
    kThreadedSerialization = 0x800000,
};
