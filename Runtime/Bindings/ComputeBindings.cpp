// The native side of NorvoEngine.ComputeShader and ComputeBuffer: parameters and dispatches of compute
// kernels, and buffers owned by managed objects through their "m_Ptr" field. Destroying a buffer
// clears that field, so a second Release (or the finaliser after Release) finds nothing to free.
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"
#include "Runtime/Shading/ComputeBuffer.h"
#include "Runtime/Shading/ComputeShader.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// The managed name is turned into a property ID on each call, and the ID is written straight into
// the index.
FastPropertyName PropertyName(ScriptingString* name)
{
    FastPropertyName property;
    property.index = ScriptingStringToPropertyID(name);
    return property;
}

// A null answer means that the cast has already raised, so the callers below skip their work
// without raising again.
ComputeShader* ComputeShaderSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ComputeShader>(self);
}

// The buffer behind a managed ComputeBuffer; null (with NullReferenceException "GetRef" pending) for a
// null object or one already released.
ComputeBuffer* BufferOrThrow(ScriptingObject* managed)
{
    // The field holds an untyped address. The cast is right only because ComputeBuffer_InitBuffer
    // stores a ComputeBuffer there.
    ComputeBuffer* buffer = static_cast<ComputeBuffer*>(GetManagedPtrField(managed));
    if (!buffer)
        Scripting::RaiseNullException("GetRef");
    return buffer;
}

// The -1 covers a shader that could not be reached, and the exception from the cast is then
// pending as well.
int ComputeShader_FindKernel(ScriptingObject* self, ScriptingString* name)
{
    ComputeShader* shader = ComputeShaderSelf(self);
    return shader ? shader->FindKernel(PropertyName(name)) : -1;
}

// SetValue takes raw bytes with a byte count, so the parameter's address and size are passed.
// SetInt works the same way, and the type itself is not handed over.
void ComputeShader_SetFloat(ScriptingObject* self, ScriptingString* name, float value)
{
    if (ComputeShader* shader = ComputeShaderSelf(self))
        shader->SetValue(PropertyName(name), sizeof(value), &value);
}

void ComputeShader_SetInt(ScriptingObject* self, ScriptingString* name, int value)
{
    if (ComputeShader* shader = ComputeShaderSelf(self))
        shader->SetValue(PropertyName(name), sizeof(value), &value);
}

// The vector arrives by pointer, so the size must be taken from what it points to; sizeof(value)
// would give the size of a pointer.
void ComputeShader_INTERNAL_CALL_SetVector(ScriptingObject* self, ScriptingString* name, const Vector4f* value)
{
    if (ComputeShader* shader = ComputeShaderSelf(self))
        shader->SetValue(PropertyName(name), sizeof(*value), value);
}

// Floats and ints alike: four bytes per element.
void ComputeShader_Internal_SetValues(ScriptingObject* self, ScriptingString* name, ScriptingArray* values)
{
    ComputeShader* shader = ComputeShaderSelf(self);
    if (!shader)
        return;
    // The shader is tested first, so a call with both a dead shader and a null array raises once.
    if (!values)
    {
        Scripting::RaiseNullException("(null)");
        // Raising does not leave the function. Without this return the null array would go on to
        // the length and data calls below.
        return;
    }
    // The count is in bytes: an array of 3 floats gives 4 * 3 = 12. The int32_t only serves to
    // obtain the start address, and the bits of floats pass through unconverted.
    shader->SetValue(PropertyName(name), 4 * ScriptingArrayLength(values), ScriptingArrayData<int32_t>(values));
}

// The shader receives the texture's ID, not the object. A null or destroyed texture raises in the
// cast, and the kernel's setting is then left alone.
void ComputeShader_SetTexture(ScriptingObject* self, int kernel, ScriptingString* name, ScriptingObject* texture)
{
    ComputeShader* shader = ComputeShaderSelf(self);
    if (!shader)
        return;
    Texture* resource = ScriptingObjectToObjectOrThrow<Texture>(texture);
    if (resource)
        shader->SetTexture(kernel, PropertyName(name), resource->GetTextureID());
}

// Works as SetTexture does, but a ComputeBuffer is reached through its pointer field, so
// BufferOrThrow replaces the cast and a released buffer raises as well.
void ComputeShader_SetBuffer(ScriptingObject* self, int kernel, ScriptingString* name, ScriptingObject* buffer)
{
    ComputeShader* shader = ComputeShaderSelf(self);
    if (!shader)
        return;
    if (ComputeBuffer* resource = BufferOrThrow(buffer))
        shader->SetBuffer(kernel, PropertyName(name), resource->GetBufferID());
}

void ComputeShader_Dispatch(ScriptingObject* self, int kernel, int x, int y, int z)
{
    if (ComputeShader* shader = ComputeShaderSelf(self))
        shader->Dispatch(kernel, x, y, z);
}

// ---- ComputeBuffer ----

void ComputeBuffer_InitBuffer(ScriptingObject* self, int count, int stride, int type)
{
    // From here on the managed object owns the buffer, and ComputeBuffer_DestroyBuffer is the way
    // it is freed.
    SetManagedPtrField(self, new ComputeBuffer(count, stride, static_cast<uint32_t>(type)));
}

// Idempotent: the field is cleared with the buffer, so the finaliser after Release frees nothing.
void DeleteBuffer(void* buffer)
{
    // The void pointer gives this function the shape FreeRecordOnMainThread takes as a callback.
    // The cast must name the real type, or the wrong destructor would run.
    delete static_cast<ComputeBuffer*>(buffer);
}

// Dispose, or the finaliser, whose buffer the main thread frees between frames.
void ComputeBuffer_DestroyBuffer(ScriptingObject* self)
{
    // The address of the field is needed, not just its value, because the field is also cleared
    // below.
    ComputeBuffer** slot = ManagedPtrSlot<ComputeBuffer>(self);
    // An empty field is normal here, for instance in the finaliser after Release, so it returns
    // quietly where BufferOrThrow would raise.
    if (!slot || !*slot)
        return;
    // The field is emptied before the buffer is handed over. A second call then finds null even
    // while the buffer still waits to be freed, and the same buffer is not handed over twice.
    ComputeBuffer* buffer = *slot;
    *slot = nullptr;
    FreeRecordOnMainThread(buffer, &DeleteBuffer);
}

int ComputeBuffer_get_count(ScriptingObject* self)
{
    ComputeBuffer* buffer = BufferOrThrow(self);
    return buffer ? buffer->GetCount() : 0;
}

int ComputeBuffer_get_stride(ScriptingObject* self)
{
    ComputeBuffer* buffer = BufferOrThrow(self);
    return buffer ? buffer->GetStride() : 0;
}

// The array's bytes: element size x length, from element 0.
uint32_t ArrayBytes(ScriptingArray* data, int elementSize)
{
    // The product is formed in 64 bits because it can exceed 32: 1,073,741,824 elements of 4 bytes
    // make 4,294,967,296, which would wrap to 0. The return below caps it at 4,294,967,295
    // instead. A negative element size counts as 0.
    const uint64_t bytes = uint64_t(ScriptingArrayLength(data)) * uint64_t(elementSize > 0 ? elementSize : 0);
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

// Null stands for nothing to copy: no array, an empty one or an element size of 0 or less. The
// length is tested first so that element 0 is not asked of an array that has none.
void* ArrayBytesStart(ScriptingArray* data, int elementSize)
{
    return data && Scripting::GetArrayLength(data) && elementSize > 0
               ? Scripting::GetArrayElementPtr(data, 0, elementSize)
               : nullptr;
}

void ComputeBuffer_InternalSetData(ScriptingObject* self, ScriptingArray* data, int elementSize)
{
    // A released buffer raises even when the array is empty, while a null or empty array with a
    // live buffer is ignored quietly.
    ComputeBuffer* buffer = BufferOrThrow(self);
    void* bytes = ArrayBytesStart(data, elementSize);
    if (buffer && bytes)
        buffer->SetData(bytes, ArrayBytes(data, elementSize));
}

void ComputeBuffer_InternalGetData(ScriptingObject* self, ScriptingArray* data, int elementSize)
{
    ComputeBuffer* buffer = BufferOrThrow(self);
    void* bytes = ArrayBytesStart(data, elementSize);
    // The copy writes into the managed array's own memory, so the byte count, taken from its
    // length, is what limits the write to the array.
    if (buffer && bytes)
        buffer->GetData(bytes, ArrayBytes(data, elementSize));
}

// The fields are read without BufferOrThrow, so a null object or released buffer reaches the
// static function as a null pointer, with no exception raised here.
void ComputeBuffer_CopyCount(ScriptingObject* source, ScriptingObject* destination, int destinationOffset)
{
    ComputeBuffer::CopyCount(static_cast<ComputeBuffer*>(GetManagedPtrField(source)),
                             static_cast<ComputeBuffer*>(GetManagedPtrField(destination)),
                             static_cast<uint32_t>(destinationOffset));
}

// Internal_SetFloats and Internal_SetInts share one function, so a change to
// ComputeShader_Internal_SetValues must suit both element types.
const InternalCall kComputeCalls[] = {
    {"NorvoEngine.ComputeShader::FindKernel", NORVO_BINDING(ComputeShader_FindKernel)},
    {"NorvoEngine.ComputeShader::SetFloat", NORVO_BINDING(ComputeShader_SetFloat)},
    {"NorvoEngine.ComputeShader::SetInt", NORVO_BINDING(ComputeShader_SetInt)},
    {"NorvoEngine.ComputeShader::INTERNAL_CALL_SetVector", NORVO_BINDING(ComputeShader_INTERNAL_CALL_SetVector)},
    {"NorvoEngine.ComputeShader::Internal_SetFloats", NORVO_BINDING(ComputeShader_Internal_SetValues)},
    {"NorvoEngine.ComputeShader::Internal_SetInts", NORVO_BINDING(ComputeShader_Internal_SetValues)},
    {"NorvoEngine.ComputeShader::SetTexture", NORVO_BINDING(ComputeShader_SetTexture)},
    {"NorvoEngine.ComputeShader::SetBuffer", NORVO_BINDING(ComputeShader_SetBuffer)},
    {"NorvoEngine.ComputeShader::Dispatch", NORVO_BINDING(ComputeShader_Dispatch)},
    {"NorvoEngine.ComputeBuffer::InitBuffer", NORVO_BINDING(ComputeBuffer_InitBuffer)},
    {"NorvoEngine.ComputeBuffer::DestroyBuffer", NORVO_BINDING(ComputeBuffer_DestroyBuffer)},
    {"NorvoEngine.ComputeBuffer::get_count", NORVO_BINDING(ComputeBuffer_get_count)},
    {"NorvoEngine.ComputeBuffer::get_stride", NORVO_BINDING(ComputeBuffer_get_stride)},
    {"NorvoEngine.ComputeBuffer::InternalSetData", NORVO_BINDING(ComputeBuffer_InternalSetData)},
    {"NorvoEngine.ComputeBuffer::InternalGetData", NORVO_BINDING(ComputeBuffer_InternalGetData)},
    {"NorvoEngine.ComputeBuffer::CopyCount", NORVO_BINDING(ComputeBuffer_CopyCount)},
};
} // namespace

void RegisterComputeBindings()
{
    RegisterInternalCalls(kComputeCalls);
}
