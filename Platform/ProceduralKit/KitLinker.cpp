// The kit's linker: package pushes with UID renumbering, output formats, selections and constant
// inputs, joined into one linked assembly.
#include <algorithm>
#include <atomic>
#include <set>

#include "Platform/ProceduralKit/KitTestHooks.h"
#include "Platform/ProceduralKit/PackageFormat.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

using namespace ProceduralKit;

struct PKLinkerContext
{
    PKLinkerUIDCallback uidCallback = nullptr;
};

struct PKLinkerHandle
{
    // Borrowed, not owned: releasing the handle leaves the context alone, and the context has to
    // stay alive while packages are pushed, because Claim reads its callback.
    PKLinkerContext* context = nullptr;
    Package assembly;
    // One number space for inputs, source outputs and formatted outputs alike, so an output whose
    // UID equals that of an earlier input is renumbered too.
    std::set<uint32_t> usedUIDs;
    // Holds the numbers as Claim answered them, as inputUIDs does. Selections and constants are
    // checked against these sets, so a caller has to use the new numbers reported by the UID
    // callback.
    std::set<uint32_t> outputUIDs;
    std::set<uint32_t> inputUIDs;
    std::set<uint32_t> selected;
    std::vector<uint8_t> linked;
    bool pushed = false;

    // One above the largest UID taken, leaving gaps unfilled: {2, 9} gives 10, and an empty set
    // gives 1.
    uint32_t NextUID() const { return usedUIDs.empty() ? 1u : *usedUIDs.rbegin() + 1u; }
};

namespace
{
std::atomic<bool> s_LinkerStartRefused{false};
std::atomic<unsigned> s_LinkCount{0};

// Gives the UID a number no earlier push uses, telling the callback when it changes.
uint32_t Claim(PKLinkerHandle& handle, uint32_t uid, int kind)
{
    if (!handle.usedUIDs.count(uid))
    {
        handle.usedUIDs.insert(uid);
        return uid;
    }
    // With {1, 2, 5} taken, a second 2 becomes 6. The new number is recorded before the callback
    // hears of it.
    const uint32_t renumbered = handle.NextUID();
    handle.usedUIDs.insert(renumbered);
    // The first argument handed over is the linker handle. A UID that is kept is not reported.
    if (handle.context->uidCallback)
        handle.context->uidCallback(&handle, kind, uid, renumbered);
    return renumbered;
}
} // namespace

namespace ProceduralKit
{
void SetLinkerStartRefused(bool refused)
{
    s_LinkerStartRefused.store(refused);
}

bool IsLinkerStartRefused()
{
    return s_LinkerStartRefused.load();
}

unsigned GetLinkCount()
{
    return s_LinkCount.load();
}
} // namespace ProceduralKit

int pkLinkerContextInit(PKLinkerContext** outContext, unsigned, unsigned)
{
    if (!outContext)
        return kPKErrorInvalidArgument;
    if (IsLinkerStartRefused())
        return kPKErrorState;
    *outContext = new PKLinkerContext();
    return kPKOk;
}

int pkLinkerContextRelease(PKLinkerContext* context)
{
    if (!context)
        return kPKErrorInvalidArgument;
    delete context;
    return kPKOk;
}

// The pointer is cast without a check, so it must have the PKLinkerUIDCallback signature. Null
// switches the reports off.
int pkLinkerContextSetCallback(PKLinkerContext* context, int slot, void* function)
{
    if (!context)
        return kPKErrorInvalidArgument;
    if (slot != kPKCallbackLinkerUID)
        return kPKErrorOutOfRange;
    context->uidCallback = reinterpret_cast<PKLinkerUIDCallback>(function);
    return kPKOk;
}

int pkLinkerHandleInit(PKLinkerHandle** outHandle, PKLinkerContext* context)
{
    if (!outHandle || !context)
        return kPKErrorInvalidArgument;
    PKLinkerHandle* handle = new PKLinkerHandle();
    handle->context = context;
    // WritePackage emits the constants and formatted outputs only when this flag is set, and
    // pkLinkerHandlePushAssemblyMemory refuses packages that carry it.
    handle->assembly.linked = true;
    *outHandle = handle;
    return kPKOk;
}

int pkLinkerHandleRelease(PKLinkerHandle* handle)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    delete handle;
    return kPKOk;
}

int pkLinkerHandlePushAssemblyMemory(PKLinkerHandle* handle, const void* data, size_t size)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    // Parsing into a local package leaves the handle untouched when the data is refused.
    Package package;
    if (!ReadPackage(data, size, package) || package.linked)
        return kPKErrorBadData;
    for (Graph& graph : package.graphs)
    {
        for (GraphInput& input : graph.inputs)
        {
            const uint32_t old = input.uid;
            input.uid = Claim(*handle, old, 1);
            handle->inputUIDs.insert(input.uid);
            for (Node& node : graph.nodes)
                for (ParamBinding& binding : node.bindings)
                    if (binding.inputUID == old)
                        binding.inputUID = input.uid;
        }
        for (GraphOutput& output : graph.outputs)
        {
            output.uid = Claim(*handle, output.uid, 0);
            handle->outputUIDs.insert(output.uid);
        }
        handle->assembly.graphs.push_back(std::move(graph));
    }
    // A package without graphs counts as a push too, which is enough for pkLinkerHandleLink to go
    // ahead.
    handle->pushed = true;
    return kPKOk;
}

int pkLinkerHandleSelectOutputs(PKLinkerHandle* handle, int mode, uint32_t uid)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    // Clearing needs uid 0; with another uid the call falls through to the invalid-argument answer
    // and the selection stays.
    if (mode == kPKSelectClear && uid == 0)
    {
        handle->selected.clear();
        return kPKOk;
    }
    if (mode != kPKSelectSelect)
        return kPKErrorInvalidArgument;
    // Only source outputs of pushed packages qualify. The UID of a formatted output is not in this
    // set and is answered as unknown.
    if (!handle->outputUIDs.count(uid))
        return kPKErrorUnknownUID;
    handle->selected.insert(uid);
    return kPKOk;
}

int pkLinkerHandleSetOutputFormat(PKLinkerHandle* handle, uint32_t* outNewUID, uint32_t formatCode, int mipmaps, int,
                                  const PKShuffle* shuffle)
{
    if (!handle || !outNewUID || !shuffle)
        return kPKErrorInvalidArgument;
    if (formatCode != kPKFormatRaw8 && formatCode != kPKFormatDXT1 && formatCode != kPKFormatDXT5 &&
        formatCode != kPKFormatPVRTC4 && formatCode != kPKFormatETC1)
        return kPKErrorBadFormat;
    // The same 0-3 range that ReadShuffle enforces, so an entry accepted here does not make the
    // linked assembly unreadable.
    for (const PKShuffleEntry& entry : shuffle->channels)
        if (entry.channel < 0 || entry.channel > 3)
            return kPKErrorInvalidArgument;
    FormattedOutput output;
    // The new UID joins usedUIDs below, so later pushes steer clear of it: after UIDs 1 to 5 this
    // output gets 6, and a later package whose input is 6 sees it renumbered to 7.
    output.uid = handle->NextUID();
    output.formatCode = formatCode;
    output.mipmaps = mipmaps;
    output.shuffle = *shuffle;
    handle->usedUIDs.insert(output.uid);
    handle->assembly.formatted.push_back(output);
    *outNewUID = output.uid;
    return kPKOk;
}

int pkLinkerHandleSetConstantInput(PKLinkerHandle* handle, uint32_t inputUID, const int32_t values[4])
{
    if (!handle || !values)
        return kPKErrorInvalidArgument;
    if (!handle->inputUIDs.count(inputUID))
        return kPKErrorUnknownUID;
    std::vector<ConstantInput>& constants = handle->assembly.constants;
    auto found = std::find_if(constants.begin(), constants.end(),
                              [&](const ConstantInput& constant) { return constant.uid == inputUID; });
    // Each input has one entry, so setting it again overwrites the values in place. The iterator
    // is taken from insert because growing the vector can invalidate the old one.
    if (found == constants.end())
        found = constants.insert(constants.end(), ConstantInput{inputUID, {}});
    std::copy(values, values + 4, found->values);
    return kPKOk;
}

int pkLinkerHandleLink(PKLinkerHandle* handle, const void** outData, size_t* outSize)
{
    if (!handle || !outData || !outSize)
        return kPKErrorInvalidArgument;
    if (!handle->pushed)
        return kPKErrorState;
    // Filtering works on a copy, so formatted outputs left out now can still appear in a later
    // link with another selection. Channel 0's source alone decides; with nothing selected, none
    // are kept.
    Package linked = handle->assembly;
    // Only the formatted outputs of selected sources are computed by the linked assembly.
    linked.formatted.erase(std::remove_if(linked.formatted.begin(), linked.formatted.end(),
                                          [&](const FormattedOutput& output)
                                          { return !handle->selected.count(output.shuffle.channels[0].sourceUID); }),
                           linked.formatted.end());
    // The bytes live in a buffer the handle owns: the caller must not free them, and another link
    // on this handle rewrites them.
    WritePackage(linked, handle->linked);
    *outData = handle->linked.data();
    *outSize = handle->linked.size();
    // Counts completed links only, as refused calls return earlier.
    s_LinkCount.fetch_add(1);
    return kPKOk;
}
