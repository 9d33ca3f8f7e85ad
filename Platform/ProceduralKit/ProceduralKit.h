#pragma once
// The procedural-texture kit's C interface. Every call answers 0 on success and a non-zero
// PKError otherwise; nothing throws.
//
// Computing side: one context (pkContextInit) with its callbacks, handles made from linked
// assemblies (pkHandleInit). Inputs and outputs are pushed, then pkHandleStart renders every pushed
// output on the context's computing thread and calls the output-ready callback once per output
// (from that thread); inside it the engine takes the pixels with pkHandleRetrieveOutput. The pixel
// blocks are allocated through the allocate callback and belong to the caller afterwards.
//
// Linker side: a linker context and handle take one or more package pushes (a package may be pushed
// more than once: colliding UIDs of a later push are renumbered and reported through the UID
// callback), output formats, selections and constant inputs, and pkLinkerHandleLink answers the
// linked assembly, valid until the linker handle is released.
//
// Threads: a context and its handles are used by one thread at a time (the engine's worker); the
// callbacks run on the computing thread while that thread waits in pkHandleStart.
#include <cstddef>
#include <cstdint>

struct PKContext;
struct PKHandle;
struct PKLinkerContext;
struct PKLinkerHandle;

enum PKError : int
{
    kPKOk = 0,
    kPKErrorInvalidArgument = 1,
    kPKErrorBadData = 2,
    kPKErrorOutOfRange = 3,
    kPKErrorOutOfMemory = 4,
    kPKErrorUnknownUID = 5,
    kPKErrorBadFormat = 6,
    kPKErrorState = 7,
};

// Callback slots of pkContextSetCallback and pkLinkerContextSetCallback.
enum PKCallbackSlot : int
{
    kPKCallbackOutputReady = 2,  // void (PKHandle*, unsigned outputIndex)
    kPKCallbackBudget = 3,       // void (PKHandle*), working memory would pass the budget
    kPKCallbackLinkerUID = 4,    // void (void* userData, int kind, uint32_t oldUID, uint32_t newUID); linker only
    kPKCallbackMalloc = 5,       // void* (size_t size, size_t alignment)
    kPKCallbackFree = 6,         // void (void* pointer)
    kPKCallbackTextureInput = 9, // PKTextureInputCallback
    kPKCallbackPassThrough = 10, // uint64_t (uint32_t low, uint32_t high)
};

typedef void (*PKOutputReadyCallback)(PKHandle* handle, unsigned outputIndex);
typedef void (*PKBudgetCallback)(PKHandle* handle);
typedef void (*PKLinkerUIDCallback)(void* userData, int kind, uint32_t oldUID, uint32_t newUID);
typedef void* (*PKMallocCallback)(size_t size, size_t alignment);
typedef void (*PKFreeCallback)(void* pointer);
struct PKTextureInput;
// Asks for the pixels of image input `inputIndex` (the handle's input index): the kit has written the
// requested fields of the record pushed as that input's value; the engine answers in the same record.
typedef void (*PKTextureInputCallback)(void* userData, PKHandle* handle, unsigned inputIndex, void* reserved,
                                       PKTextureInput* record);

// Input types of PKInputDesc and pkHandlePushInput: 0-3 one to four floats, 4 and 8-10 one to four
// integers, 5 an image.
enum PKInputType : int
{
    kPKInputFloat1 = 0,
    kPKInputFloat2 = 1,
    kPKInputFloat3 = 2,
    kPKInputFloat4 = 3,
    kPKInputInteger1 = 4,
    kPKInputImage = 5,
    kPKInputInteger2 = 8,
    kPKInputInteger3 = 9,
    kPKInputInteger4 = 10,
};

// Output format codes of pkLinkerHandleSetOutputFormat: raw 8-bit channels in the order of the shuffle
// entries, or a block format.
enum PKFormatCode : uint32_t
{
    kPKFormatRaw8 = 0,
    kPKFormatDXT1 = 1,
    kPKFormatPVRTC4 = 7,
    kPKFormatETC1 = 11,
    kPKFormatDXT5 = 17,
};

struct PKInputDesc
{
    uint32_t uid;
    int type;
    const char* name; // owned by the handle
};

// The record an image input's value points to (owned by the engine). The kit writes the requested
// fields, then the engine the answered ones. Requested formats the kit itself asks for: 0, four 8-bit
// channels, rows from texel row 0 up.
struct PKTextureInput
{
    void* pixels;   // answered pixel data
    uint16_t width; // answered size and format
    uint16_t height;
    uint8_t format;
    uint8_t zero;
    uint8_t echo; // requestedExtra, echoed
    uint8_t reserved0;
    uint32_t requestedWidth;
    uint32_t requestedHeight;
    uint8_t requestedFormat;
    uint8_t requestedExtra;
    uint8_t reserved1[2];
};

struct PKOutputDesc
{
    uint32_t uid;
    uint32_t formatCode;
    int mipmaps;
};

// What the kit may use: byte 4 + i is 9 where processor i may run kit work, 1 where it must stay idle;
// bytes 68-71 the memory budget in bytes (0: no limit).
struct PKHardwareResources
{
    uint8_t bytes[88];
};

// One retrieved output. mipCount 0 means the full chain down to 1x1.
struct PKOutputRecord
{
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint8_t reserved0[2];
    uint8_t mipCount;
    uint8_t reserved1;
};

// How a formatted output takes its four channels: from a source output's channel, value * scale + bias
// when useMapping is set. A source UID of 0 gives 1.0.
struct PKShuffleEntry
{
    uint32_t sourceUID;
    int channel;
    float scale;
    float bias;
};

struct PKShuffle
{
    PKShuffleEntry channels[4];
    int useMapping;
};

// --- computing side ---
int pkContextInit(PKContext** outContext, void* userData, unsigned options, unsigned reserved);
int pkContextRelease(PKContext* context);
int pkContextSetCallback(PKContext* context, int slot, void* function);
void* pkContextGetUserData(PKContext* context);

int pkHandleInit(PKHandle** outHandle, PKContext* context, const void* data, size_t size, void* reserved);
int pkHandleRelease(PKHandle* handle);
int pkHandleGetInputDesc(PKHandle* handle, unsigned index, PKInputDesc* outDesc);
int pkHandleGetOutputDesc(PKHandle* handle, unsigned index, PKOutputDesc* outDesc);
// flags 0 stores the value (floats or int32_t by type; an image input takes a PKTextureInput*, kept
// until the next push of that input or the handle's release); 0x800 is a hint and stores nothing.
int pkHandlePushInput(PKHandle* handle, unsigned flags, unsigned index, int type, const void* value, void* reserved);
// flags 2 asks for the outputs at the next start; 0x802 is a hint.
int pkHandlePushOutputs(PKHandle* handle, unsigned flags, const uint32_t* uids, unsigned count, void* reserved);
int pkHandleStart(PKHandle* handle, unsigned flags);
int pkHandleEndBatch(PKHandle* handle);
int pkHandleSetHardwareResources(PKHandle* handle, unsigned flags, const PKHardwareResources* resources, void* r0,
                                 void* r1);
// kind 2, count 1: the last rendered pixels of the output with that UID.
int pkHandleRetrieveOutput(PKHandle* handle, unsigned kind, uint32_t uid, unsigned count, PKOutputRecord* outRecord);

// --- linker side ---
int pkLinkerContextInit(PKLinkerContext** outContext, unsigned options, unsigned version);
int pkLinkerContextRelease(PKLinkerContext* context);
int pkLinkerContextSetCallback(PKLinkerContext* context, int slot, void* function);
int pkLinkerHandleInit(PKLinkerHandle** outHandle, PKLinkerContext* context);
int pkLinkerHandleRelease(PKLinkerHandle* handle);
int pkLinkerHandlePushAssemblyMemory(PKLinkerHandle* handle, const void* data, size_t size);
// mode 2 with uid 0 clears the selection; mode 1 selects an output UID of a pushed package.
enum : int
{
    kPKSelectSelect = 1,
    kPKSelectClear = 2,
};
int pkLinkerHandleSelectOutputs(PKLinkerHandle* handle, int mode, uint32_t uid);
int pkLinkerHandleSetOutputFormat(PKLinkerHandle* handle, uint32_t* outNewUID, uint32_t formatCode, int mipmaps,
                                  int reserved, const PKShuffle* shuffle);
int pkLinkerHandleSetConstantInput(PKLinkerHandle* handle, uint32_t inputUID, const int32_t values[4]);
int pkLinkerHandleLink(PKLinkerHandle* handle, const void** outData, size_t* outSize);
