// The computing side of the kit: contexts, handles, pushes and the rendering of formatted outputs on
// the context's computing thread.
#include "Platform/ProceduralKit/KitContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/ProceduralKit/BlockEncoder.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

using namespace ProceduralKit;

// The thread may enter Loop at once, so the mutex, conditions and flags it uses must be
// constructed before m_Thread.
ComputeThread::ComputeThread() : m_Thread([this] { Loop(); }) {}

// Sets the flag under the lock so that the thread cannot miss it between its check and its wait.
// Loop looks for a job before it looks at m_Quit, so a job already posted is still finished before
// the join returns.
ComputeThread::~ComputeThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

// Hands one job to the thread and blocks until it is done, which is why the address of the
// caller's function is enough. There is a single job slot, so callers must take turns, and a job
// must not call Run on its own thread: it would wait for itself.
void ComputeThread::Run(const std::function<void()>& job)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Job = &job;
    m_Wake.notify_one();
    m_Done.wait(lock, [this] { return m_Job == nullptr; });
}

void ComputeThread::Loop()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Quit || m_Job != nullptr; });
        if (m_Job)
        {
            const std::function<void()>* job = m_Job;
            // The job runs without the lock. It is taken again before m_Job is cleared, because
            // that null is the sign Run waits for.
            lock.unlock();
            (*job)();
            lock.lock();
            m_Job = nullptr;
            m_Done.notify_all();
        }
        else if (m_Quit)
            return;
    }
}

namespace
{
// Points into a package's graphs, so it holds just as long as those lists stay unchanged. Both
// pointers are null when nothing was found.
struct SourceRef
{
    const Graph* graph = nullptr;
    const GraphOutput* output = nullptr;
};

SourceRef FindSource(const Package& package, uint32_t uid)
{
    for (const Graph& graph : package.graphs)
        for (const GraphOutput& output : graph.outputs)
            if (output.uid == uid)
                return {&graph, &output};
    return {};
}

// Clamps before scaling and rounds to nearest: 0.5 gives 128, and 1.7 gives 255.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Halves an RGBA8 level with a box filter (a side of 1 stays 1).
std::vector<uint8_t> HalveLevel(const std::vector<uint8_t>& level, int width, int height)
{
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                for (int s = 0; s < 4; ++s)
                {
                    // Bit 0 of s steps in x and bit 1 in y. The limit matters when a side is
                    // already 1: a 4 x 1 level then counts each pair of texels twice, which leaves
                    // the average right.
                    int sx = std::min(x * 2 + (s & 1), width - 1), sy = std::min(y * 2 + (s >> 1), height - 1);
                    sum += level[(static_cast<size_t>(sy) * width + sx) * 4 + c];
                }
                // Adding 2 rounds to nearest instead of down: a sum of 7 gives 2.
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

// Asks the engine for an image input's pixels through the texture-input callback.
const uint8_t* FetchImage(PKHandle& handle, uint32_t uid, int width, int height)
{
    auto record = handle.imageRecords.find(uid);
    PKContext& context = *handle.context;
    // No record, a null record or no callback are all answered with null, which RenderGraphNode
    // turns into transparent black.
    if (record == handle.imageRecords.end() || !record->second || !context.textureInput)
        return nullptr;
    // The callback identifies an input by its index in handle.inputs, the same numbering
    // pkHandlePushInput takes, so the UID is translated back.
    unsigned index = 0;
    while (index < handle.inputs.size() && handle.inputs[index].uid != uid)
        ++index;
    if (index == handle.inputs.size())
        return nullptr;
    // This is the record pushed by the caller. The request is written into it and the callback is
    // expected to answer in the same place.
    PKTextureInput& input = *record->second;
    input.requestedWidth = static_cast<uint32_t>(width);
    input.requestedHeight = static_cast<uint32_t>(height);
    input.requestedFormat = 0;
    input.requestedExtra = 0;
    context.textureInput(context.userData, &handle, index, nullptr, &input);
    // A picture of another size or format is refused, since the renderer reads width * height * 4
    // bytes without further checks.
    const bool answered = input.pixels && input.width == width && input.height == height && input.format == 0;
    return answered ? static_cast<const uint8_t*>(input.pixels) : nullptr;
}

// Renders the sources an output draws on, shuffles their channels into RGBA8, and encodes the
// result level by level. The source of channel 0 fixes the size, so that channel must name a known
// output even if the others do. Returns false without touching the result when a source is missing
// or cannot be rendered.
bool RenderFormatted(PKHandle& handle, const FormattedOutput& formatted, RenderedOutput& result)
{
    const KitMemory& memory = handle.context->memory;
    SourceRef base = FindSource(handle.package, formatted.shuffle.channels[0].sourceUID);
    if (!base.graph)
        return false;
    int width = 0, height = 0;
    GraphOutputSize(*base.graph, handle.values, width, height);

    // Each distinct source output is rendered once at the base output's size.
    std::map<uint32_t, float*> sources;
    bool ok = true;
    for (const PKShuffleEntry& entry : formatted.shuffle.channels)
    {
        // UID 0 marks a channel without a source; it is filled with 1.0 below.
        if (entry.sourceUID == 0 || sources.count(entry.sourceUID))
            continue;
        SourceRef source = FindSource(handle.package, entry.sourceUID);
        float* image = source.graph
                           ? RenderGraphNode(*source.graph, source.output->node, handle.values, width, height, memory,
                                             [&](uint32_t uid, int w, int h) { return FetchImage(handle, uid, w, h); })
                           : nullptr;
        sources[entry.sourceUID] = image;
        ok = ok && image != nullptr;
    }
    std::vector<uint8_t> level;
    if (ok)
    {
        level.resize(static_cast<size_t>(width) * height * 4);
        for (size_t t = 0; t < static_cast<size_t>(width) * height; ++t)
            for (int c = 0; c < 4; ++c)
            {
                const PKShuffleEntry& entry = formatted.shuffle.channels[c];
                // The mapping applies to unsourced channels too, and before the clamp in ToByte: a
                // value of 1.5 with scale 0.5 and bias 0 becomes 0.75 and is stored as 191.
                float value = entry.sourceUID ? sources[entry.sourceUID][t * 4 + entry.channel] : 1.0f;
                if (formatted.shuffle.useMapping)
                    value = value * entry.scale + entry.bias;
                level[t * 4 + c] = ToByte(value);
            }
    }
    for (auto& source : sources)
        memory.Free(source.second);
    if (!ok)
        return false;

    result.width = width;
    result.height = height;
    // 0 stands for a full chain down to 1 x 1, 1 for the top level alone.
    result.mipCount = formatted.mipmaps ? 0 : 1;
    result.pixels.clear();
    int w = width, h = height;
    for (;;)
    {
        const size_t offset = result.pixels.size();
        // Growing the vector can move its storage, so the write position is taken from the offset
        // again for every level.
        result.pixels.resize(offset + EncodedLevelSize(formatted.formatCode, w, h));
        EncodeLevel(formatted.formatCode, level.data(), w, h, result.pixels.data() + offset);
        // The shorter side waits at 1 until the longer one gets there: 256 x 64 makes 9 levels.
        if (!formatted.mipmaps || (w == 1 && h == 1))
            break;
        level = HalveLevel(level, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return true;
}

// Estimates the float images a render needs: 16 bytes a texel for each node plus one more image.
// It takes the largest graph, not the sum; 3 nodes at 256 x 256 give 4 MiB.
size_t WorkingBytes(const PKHandle& handle)
{
    size_t bytes = 0;
    for (const Graph& graph : handle.package.graphs)
    {
        int width = 0, height = 0;
        GraphOutputSize(graph, handle.values, width, height);
        bytes = std::max(bytes, static_cast<size_t>(width) * height * 16 * (graph.nodes.size() + 1));
    }
    return bytes;
}
} // namespace

int pkContextInit(PKContext** outContext, void* userData, unsigned, unsigned)
{
    if (!outContext)
        return kPKErrorInvalidArgument;
    PKContext* context = new PKContext();
    context->userData = userData;
    *outContext = context;
    return kPKOk;
}

// Handles keep a plain pointer to their context, so none may be used after this.
int pkContextRelease(PKContext* context)
{
    if (!context)
        return kPKErrorInvalidArgument;
    delete context;
    return kPKOk;
}

void* pkContextGetUserData(PKContext* context)
{
    return context ? context->userData : nullptr;
}

// The slot alone decides which signature the pointer is cast to, so the function must match it.
// The allocate and free callbacks belong together and should not change while blocks are out, or a
// block would go back to a different allocator.
int pkContextSetCallback(PKContext* context, int slot, void* function)
{
    if (!context)
        return kPKErrorInvalidArgument;
    switch (slot)
    {
    case kPKCallbackOutputReady:
        context->outputReady = reinterpret_cast<PKOutputReadyCallback>(function);
        return kPKOk;
    case kPKCallbackBudget:
        context->budget = reinterpret_cast<PKBudgetCallback>(function);
        return kPKOk;
    case kPKCallbackMalloc:
        context->memory.allocate = reinterpret_cast<PKMallocCallback>(function);
        return kPKOk;
    case kPKCallbackFree:
        context->memory.release = reinterpret_cast<PKFreeCallback>(function);
        return kPKOk;
    case kPKCallbackTextureInput:
        context->textureInput = reinterpret_cast<PKTextureInputCallback>(function);
        return kPKOk;
    case kPKCallbackPassThrough:
        context->passThrough = function;
        return kPKOk;
    default:
        return kPKErrorOutOfRange;
    }
}

int pkHandleInit(PKHandle** outHandle, PKContext* context, const void* data, size_t size, void*)
{
    if (!outHandle || !context)
        return kPKErrorInvalidArgument;
    Package package;
    // A package that reads well but is not linked is refused as bad data too.
    if (!ReadPackage(data, size, package) || !package.linked)
        return kPKErrorBadData;
    PKHandle* handle = new PKHandle();
    handle->context = context;
    handle->package = std::move(package);
    // Splits the inputs in two. Those with a constant get their value here and stay hidden from
    // the caller; the rest are listed in graph order, and that position is the index the other
    // calls use.
    for (const Graph& graph : handle->package.graphs)
        for (const GraphInput& input : graph.inputs)
        {
            auto constant = std::find_if(handle->package.constants.begin(), handle->package.constants.end(),
                                         [&](const ConstantInput& c) { return c.uid == input.uid; });
            if (constant == handle->package.constants.end())
            {
                handle->inputs.push_back({input.uid, input.type, input.name});
                continue;
            }
            // Stored like a pushed value, so it takes the place of the graph's default when
            // rendering.
            InputValue& value = handle->values[input.uid];
            for (int c = 0; c < 4; ++c)
                value.value[c] = static_cast<float>(constant->values[c]);
        }
    *outHandle = handle;
    return kPKOk;
}

int pkHandleRelease(PKHandle* handle)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    delete handle;
    return kPKOk;
}

int pkHandleGetInputDesc(PKHandle* handle, unsigned index, PKInputDesc* outDesc)
{
    if (!handle || !outDesc)
        return kPKErrorInvalidArgument;
    if (index >= handle->inputs.size())
        return kPKErrorOutOfRange;
    const HandleInput& input = handle->inputs[index];
    *outDesc = {input.uid, input.type, input.name.c_str()};
    return kPKOk;
}

int pkHandleGetOutputDesc(PKHandle* handle, unsigned index, PKOutputDesc* outDesc)
{
    if (!handle || !outDesc)
        return kPKErrorInvalidArgument;
    // The index counts formatted outputs, as does the one given to the output-ready callback.
    if (index >= handle->package.formatted.size())
        return kPKErrorOutOfRange;
    const FormattedOutput& output = handle->package.formatted[index];
    *outDesc = {output.uid, output.formatCode, output.mipmaps};
    return kPKOk;
}

int pkHandlePushInput(PKHandle* handle, unsigned flags, unsigned index, int type, const void* value, void*)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    if (index >= handle->inputs.size() || handle->inputs[index].type != type)
        return kPKErrorOutOfRange;
    // With this flag the call ends after checking the index and type, and stores nothing.
    if (flags & 0x800)
        return kPKOk;
    if (type == kPKInputImage)
    {
        // Only the pointer is kept, so the record must stay alive through the renders that use it.
        // Null is accepted and makes the image read as transparent black.
        handle->imageRecords[handle->inputs[index].uid] = static_cast<PKTextureInput*>(const_cast<void*>(value));
        return kPKOk;
    }
    if (!value)
        return kPKErrorInvalidArgument;
    InputValue& stored = handle->values[handle->inputs[index].uid];
    const bool integer = type == kPKInputInteger1 || (type >= kPKInputInteger2 && type <= kPKInputInteger4);
    // Reads four components whatever the type, so even a single number needs 16 readable bytes
    // behind the pointer. Copying bytewise asks for no alignment. Integers are kept as floats,
    // exact up to 16777216.
    for (int c = 0; c < 4; ++c)
    {
        if (integer)
        {
            int32_t component;
            std::memcpy(&component, static_cast<const uint8_t*>(value) + 4 * c, 4);
            stored.value[c] = static_cast<float>(component);
        }
        else
            std::memcpy(&stored.value[c], static_cast<const uint8_t*>(value) + 4 * c, 4);
    }
    return kPKOk;
}

int pkHandlePushOutputs(PKHandle* handle, unsigned flags, const uint32_t* uids, unsigned count, void*)
{
    if (!handle || (count && !uids))
        return kPKErrorInvalidArgument;
    // The whole list is checked before anything is queued, so one unknown UID leaves the pending
    // set as it was.
    for (unsigned i = 0; i < count; ++i)
        if (std::none_of(handle->package.formatted.begin(), handle->package.formatted.end(),
                         [&](const FormattedOutput& output) { return output.uid == uids[i]; }))
            return kPKErrorUnknownUID;
    if (flags & 0x800)
        return kPKOk;
    // A set, so an output pushed twice before a start is rendered once.
    handle->pending.insert(uids, uids + count);
    return kPKOk;
}

// Renders the pending outputs on the context's thread and returns when they are done.
int pkHandleStart(PKHandle* handle, unsigned)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    PKContext& context = *handle->context;
    // A budget of 0 turns the check off. The callback is just told; rendering goes ahead once it
    // returns.
    if (handle->memoryBudget && context.budget && WorkingBytes(*handle) > handle->memoryBudget)
        context.budget(handle);
    std::set<uint32_t> pending;
    // Emptying the handle's set first means that outputs pushed from a callback during this run
    // wait for the next start.
    pending.swap(handle->pending);
    int status = kPKOk;
    context.computeThread.Run(
        [&]
        {
            // Outputs come in package order, not in the order they were pushed.
            for (size_t index = 0; index < handle->package.formatted.size(); ++index)
            {
                const FormattedOutput& output = handle->package.formatted[index];
                if (!pending.count(output.uid))
                    continue;
                RenderedOutput rendered;
                if (!RenderFormatted(*handle, output, rendered))
                {
                    // A failed output does not stop the others, but the error is still returned
                    // even if later ones succeed.
                    status = kPKErrorOutOfMemory;
                    continue;
                }
                // Stored before the callback so that it can retrieve the output right away. The
                // callback runs on the computing thread, so it must not call pkHandleStart on this
                // context, which would wait for itself.
                handle->results[output.uid] = std::move(rendered);
                if (context.outputReady)
                    context.outputReady(handle, static_cast<unsigned>(index));
            }
        });
    return status;
}

int pkHandleEndBatch(PKHandle* handle)
{
    if (!handle)
        return kPKErrorInvalidArgument;
    // Drops what is queued and what was never retrieved; pushed values and image records stay for
    // the next batch.
    handle->pending.clear();
    handle->results.clear();
    return kPKOk;
}

int pkHandleSetHardwareResources(PKHandle* handle, unsigned, const PKHardwareResources* resources, void*, void*)
{
    if (!handle || !resources)
        return kPKErrorInvalidArgument;
    // Of the whole block, just the four bytes at offset 68 are used, as the limit pkHandleStart
    // compares with its estimate.
    std::memcpy(&handle->memoryBudget, resources->bytes + 68, 4);
    return kPKOk;
}

int pkHandleRetrieveOutput(PKHandle* handle, unsigned kind, uint32_t uid, unsigned count, PKOutputRecord* outRecord)
{
    if (!handle || !outRecord || kind != 2 || count != 1)
        return kPKErrorInvalidArgument;
    auto found = handle->results.find(uid);
    if (found == handle->results.end())
        return kPKErrorUnknownUID;
    const RenderedOutput& rendered = found->second;
    // The copy comes from the context's allocator and passes to the caller, who has to free it
    // there.
    void* pixels = handle->context->memory.Allocate(rendered.pixels.size(), 16);
    if (!pixels)
        return kPKErrorOutOfMemory;
    std::memcpy(pixels, rendered.pixels.data(), rendered.pixels.size());
    // Clears the record first so that fields not set below read as 0.
    std::memset(outRecord, 0, sizeof(*outRecord));
    outRecord->pixels = pixels;
    outRecord->width = static_cast<uint16_t>(rendered.width);
    outRecord->height = static_cast<uint16_t>(rendered.height);
    outRecord->mipCount = static_cast<uint8_t>(rendered.mipCount);
    // A result can be retrieved once; asking again gives the unknown UID error. It is erased only
    // after the copy, so a failed allocation leaves it there for another try.
    handle->results.erase(found);
    return kPKOk;
}
