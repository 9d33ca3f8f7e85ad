// The native side of NorvoEngine.MaterialPropertyBlock: per-draw property values held in a native
// block that the managed object owns. Its clean-up clears the managed pointer, so a block that is
// used after it (or cleaned up twice) raises instead of reaching freed memory.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

namespace
{
// Resolves the managed object to its native block for the accessors below. A missing slot and an
// empty one end alike: a null exception is raised and null comes back, so each caller must test
// the result before using it.
MaterialPropertyBlock* Block(ScriptingObject* self)
{
    MaterialPropertyBlock** slot = ManagedPtrSlot<MaterialPropertyBlock>(self);
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("GetRef");
        return nullptr;
    }
    return *slot;
}

// Goes to the slot directly instead of through Block(), which would raise on the pointer that is
// still empty here. The slot is overwritten without a look at its old value, so this must run once
// per object and before the other calls; a block already stored there would be lost without being
// freed.
void MaterialPropertyBlock_InitBlock(ScriptingObject* self)
{
    if (MaterialPropertyBlock** slot = ManagedPtrSlot<MaterialPropertyBlock>(self))
        *slot = NORVO_NEW(MaterialPropertyBlock, kMemDefault);
}

// Has the void pointer signature that FreeRecordOnMainThread takes, and casts back to the real
// type so that the right destructor runs. The memory label must stay the same as the one InitBlock
// allocates with.
void DeleteBlock(void* block)
{
    NORVO_DELETE(static_cast<MaterialPropertyBlock*>(block), kMemDefault);
}

// The finaliser's call: freed by the main thread between frames.
void MaterialPropertyBlock_DestroyBlock(ScriptingObject* self)
{
    MaterialPropertyBlock** slot = ManagedPtrSlot<MaterialPropertyBlock>(self);
    // Block() is not used here because an absent block is a normal case for clean-up: an object
    // that was never initialised, or whose slot is already cleared, returns quietly with no
    // exception.
    if (!slot || !*slot)
        return;
    // The pointer is handed over before the slot is cleared, since the slot holds the only copy
    // this code has. After the clearing, a later accessor call finds null and raises through
    // Block().
    FreeRecordOnMainThread(*slot, &DeleteBlock);
    *slot = nullptr;
}

void MaterialPropertyBlock_SetFloat(ScriptingObject* self, int id, float value)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->SetFloat(id, value);
}

// The block takes a bare float pointer, so the address of x stands for the whole vector. This
// relies on Vector4f keeping x, y, z and w next to each other in that order.
void MaterialPropertyBlock_INTERNAL_CALL_SetVector(ScriptingObject* self, int id, const Vector4f* value)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->SetVector(id, &value->x);
}

// Hands over a ColorRGBAf and not bare floats, so the block can tell a colour from a plain vector.
// Routing this through SetVector would lose that difference.
void MaterialPropertyBlock_INTERNAL_CALL_SetColor(ScriptingObject* self, int id, const ColorRGBAf* color)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->SetColor(id, *color);
}

// Passes the sixteen floats in storage order, with no transpose; GetMatrix copies them back in the
// same order.
void MaterialPropertyBlock_INTERNAL_CALL_SetMatrix(ScriptingObject* self, int id, const Matrix4x4f* matrix)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->SetMatrix(id, matrix->m_Data);
}

// The texture is checked first; a missing one stores nothing.
Texture* TextureArgument(ScriptingObject* texture, const char* message)
{
    Texture* native = ScriptingObjectToObject<Texture>(texture);
    // The message names the managed method that was called, which is why each caller passes its
    // own text. This is a logged error, not an exception, so the managed caller carries on.
    if (!native)
        NORVO_ERROR(message);
    return native;
}

void MaterialPropertyBlock_SetTexture(ScriptingObject* self, int id, ScriptingObject* texture)
{
    Texture* native = TextureArgument(texture, "Invalid argument for SetTexture()");
    // Block() is reached only with a valid texture. A null texture therefore logs an error and
    // raises nothing, even if the block itself is gone.
    MaterialPropertyBlock* block = native ? Block(self) : nullptr;
    // The block receives the texture's dimension and ID, not a pointer to the texture; GetTexture
    // later turns the ID back into an object.
    if (block)
        block->SetTexture(id, native->GetDimension(), native->GetTextureID());
}

// The Add calls follow the same path as their Set counterparts, with the same handling of a
// missing block, and differ in ending at the block's AddProperty methods.
void MaterialPropertyBlock_AddFloat(ScriptingObject* self, int id, float value)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->AddPropertyFloat(id, value);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddVector(ScriptingObject* self, int id, const Vector4f* value)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->AddPropertyVector(id, &value->x);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddColor(ScriptingObject* self, int id, const ColorRGBAf* color)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->AddPropertyColor(id, *color);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(ScriptingObject* self, int id, const Matrix4x4f* matrix)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->AddPropertyMatrix(id, matrix->m_Data);
}

void MaterialPropertyBlock_AddTexture(ScriptingObject* self, int id, ScriptingObject* texture)
{
    Texture* native = TextureArgument(texture, "Invalid argument for AddTexture()");
    // As in SetTexture, the texture is settled first, so a bad texture argument hides a missing
    // block.
    MaterialPropertyBlock* block = native ? Block(self) : nullptr;
    if (block)
        block->AddPropertyTexture(id, native->GetDimension(), native->GetTextureID());
}

// An id that is not found reads as 0, so the caller can't tell it from a stored 0. The same value
// is returned after Block() has raised.
float MaterialPropertyBlock_GetFloat(ScriptingObject* self, int id)
{
    MaterialPropertyBlock* block = Block(self);
    const float* value = block ? block->FindFloat(id) : nullptr;
    return value ? *value : 0.0f;
}

Vector4f MaterialPropertyBlock_GetVector(ScriptingObject* self, int id)
{
    MaterialPropertyBlock* block = Block(self);
    const float* value = block ? block->FindVector(id) : nullptr;
    // Four floats are read from the block and copied into the result, so the returned vector stays
    // valid when the block changes or is freed. A missing id gives the zero vector.
    return value ? Vector4f(value[0], value[1], value[2], value[3]) : Vector4f(0, 0, 0, 0);
}

Matrix4x4f MaterialPropertyBlock_GetMatrix(ScriptingObject* self, int id)
{
    MaterialPropertyBlock* block = Block(self);
    const float* value = block ? block->FindMatrix(id) : nullptr;
    Matrix4x4f matrix;
    if (value)
        for (int i = 0; i < 16; ++i)
            matrix.m_Data[i] = value[i];
    return matrix;
}

// ID 0 means no texture and returns null without a lookup. Any other ID goes through the texture
// map to a managed wrapper, which is created if there is none yet.
ScriptingObject* MaterialPropertyBlock_GetTexture(ScriptingObject* self, int id)
{
    MaterialPropertyBlock* block = Block(self);
    const uint32_t textureID = block ? block->FindTexture(id) : 0;
    return textureID ? Scripting::GetOrCreateManagedWrapper(TextureIdMap::Find(static_cast<TextureID>(textureID)))
                     : nullptr;
}

// The block stays allocated and the slot keeps its pointer, so the managed object can be filled
// again without another InitBlock.
void MaterialPropertyBlock_Clear(ScriptingObject* self)
{
    if (MaterialPropertyBlock* block = Block(self))
        block->Clear();
}

// Each name must match its managed declaration exactly, because the runtime binds these calls by
// name. The INTERNAL_CALL_ entries are the ones whose struct arguments arrive by pointer.
const InternalCall kMaterialPropertyBlockCalls[] = {
    {"NorvoEngine.MaterialPropertyBlock::InitBlock", NORVO_BINDING(MaterialPropertyBlock_InitBlock)},
    {"NorvoEngine.MaterialPropertyBlock::DestroyBlock", NORVO_BINDING(MaterialPropertyBlock_DestroyBlock)},
    {"NorvoEngine.MaterialPropertyBlock::SetFloat", NORVO_BINDING(MaterialPropertyBlock_SetFloat)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_SetVector",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_SetVector)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_SetColor",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_SetColor)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_SetMatrix",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_SetMatrix)},
    {"NorvoEngine.MaterialPropertyBlock::SetTexture", NORVO_BINDING(MaterialPropertyBlock_SetTexture)},
    {"NorvoEngine.MaterialPropertyBlock::AddFloat", NORVO_BINDING(MaterialPropertyBlock_AddFloat)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddVector",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_AddVector)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddColor",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_AddColor)},
    {"NorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddMatrix",
     NORVO_BINDING(MaterialPropertyBlock_INTERNAL_CALL_AddMatrix)},
    {"NorvoEngine.MaterialPropertyBlock::AddTexture", NORVO_BINDING(MaterialPropertyBlock_AddTexture)},
    {"NorvoEngine.MaterialPropertyBlock::GetFloat", NORVO_BINDING(MaterialPropertyBlock_GetFloat)},
    {"NorvoEngine.MaterialPropertyBlock::GetVector", NORVO_BINDING(MaterialPropertyBlock_GetVector)},
    {"NorvoEngine.MaterialPropertyBlock::GetMatrix", NORVO_BINDING(MaterialPropertyBlock_GetMatrix)},
    {"NorvoEngine.MaterialPropertyBlock::GetTexture", NORVO_BINDING(MaterialPropertyBlock_GetTexture)},
    {"NorvoEngine.MaterialPropertyBlock::Clear", NORVO_BINDING(MaterialPropertyBlock_Clear)},
};
} // namespace

// Must run before managed code first calls one of these methods, or the runtime finds no native
// function for it.
void RegisterMaterialPropertyBlockBindings()
{
    RegisterInternalCalls(kMaterialPropertyBlockCalls);
}
