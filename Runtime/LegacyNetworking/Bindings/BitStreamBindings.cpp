// The internal calls of NorvoEngine.BitStream: each value through the packer the stream holds while a
// script's OnSerializeNetworkView runs. A stream without one raises NullReferenceException ("CHECK_PTR").
#include <string>

#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"

namespace
{
// Callers still test the result, so a null packer is not used even if raising the exception
// returns here.
BitstreamPacker* PackerOf(ScriptingObject* self)
{
    BitstreamPacker* packer = static_cast<BitstreamPacker*>(GetManagedPtrField(self));
    if (!packer)
        Scripting::RaiseNullException("CHECK_PTR");
    return packer;
}

// One call serves both directions: the packer works on `flag` by reference, and writing it back
// afterwards gives the script the received value when reading.
void BitStream_Serializeb(ScriptingObject* self, int* value)
{
    if (BitstreamPacker* packer = PackerOf(self))
    {
        // Any nonzero int counts as true and comes back as 1, in writing too.
        bool flag = *value != 0;
        packer->PackBool(flag);
        *value = flag ? 1 : 0;
    }
}

// Only the low byte of the character travels; reading replaces only that byte.
void BitStream_Serializec(ScriptingObject* self, uint16_t* value)
{
    if (BitstreamPacker* packer = PackerOf(self))
    {
        // With *value at 0x0141 the byte 0x41 is packed; reading 0x42 gives 0x0142. The uint8_t
        // cast in the merge keeps a negative char from filling the high byte with ones.
        char low = static_cast<char>(*value & 0xFF);
        packer->PackChar(low);
        *value = static_cast<uint16_t>((*value & 0xFF00) | static_cast<uint8_t>(low));
    }
}

// The packer gets the script's variable itself, so unlike the bool and char calls nothing has to
// be copied back.
void BitStream_Serializes(ScriptingObject* self, int16_t* value)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackShort(*value);
}

void BitStream_Serializei(ScriptingObject* self, int32_t* value)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackInt(*value);
}

void BitStream_Serializef(ScriptingObject* self, float* value, float maxDelta)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackFloat(*value, maxDelta);
}

// The struct arrives as a pointer to the script's own value and is packed in place; maxDelta goes
// to the packer as given.
void BitStream_INTERNAL_CALL_Serializeq(ScriptingObject* self, Quaternionf* value, float maxDelta)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackQuaternion(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializev(ScriptingObject* self, Vector3f* value, float maxDelta)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackVector3(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializen(ScriptingObject* self, NetworkViewID* value)
{
    if (BitstreamPacker* packer = PackerOf(self))
        packer->PackViewID(*value);
}

// A stream without a packer raises here as well, rather than quietly answering that it is not
// reading.
MonoBoolean BitStream_get_isReading(ScriptingObject* self)
{
    BitstreamPacker* packer = PackerOf(self);
    return packer && packer->IsReading();
}

MonoBoolean BitStream_get_isWriting(ScriptingObject* self)
{
    BitstreamPacker* packer = PackerOf(self);
    return packer && packer->IsWriting();
}

// A null string is packed as empty text, so the receiving side cannot tell the two apart.
void BitStream_Serialize(ScriptingObject* self, ScriptingString** value)
{
    BitstreamPacker* packer = PackerOf(self);
    if (!packer)
        return;
    std::string text = *value ? Scripting::ManagedStringToStdString(*value) : std::string();
    packer->PackString(text);
    // Only reading replaces the script's reference; in writing a null stays null. The length is
    // passed along, so a zero character inside the text does not cut it short.
    if (packer->IsReading())
        *value = Scripting::StringToManagedWithLength(text.data(), text.size());
}

// One word yields both names: Serializeb gives "NorvoEngine.BitStream::Serializeb" and the
// function BitStream_Serializeb, so a new function must follow this pattern.
#define NORVO_STREAM_CALL(name)                                                                                        \
    {                                                                                                                  \
        "NorvoEngine.BitStream::" #name, NORVO_BINDING(BitStream_##name)                                               \
    }

const InternalCall kBitStreamBindings[] = {
    NORVO_STREAM_CALL(Serializeb),
    NORVO_STREAM_CALL(Serializec),
    NORVO_STREAM_CALL(Serializes),
    NORVO_STREAM_CALL(Serializei),
    NORVO_STREAM_CALL(Serializef),
    NORVO_STREAM_CALL(INTERNAL_CALL_Serializeq),
    NORVO_STREAM_CALL(INTERNAL_CALL_Serializev),
    NORVO_STREAM_CALL(INTERNAL_CALL_Serializen),
    NORVO_STREAM_CALL(get_isReading),
    NORVO_STREAM_CALL(get_isWriting),
    NORVO_STREAM_CALL(Serialize),
};
} // namespace

void RegisterBitStreamBindings()
{
    RegisterInternalCalls(kBitStreamBindings);
}
