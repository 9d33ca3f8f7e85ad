/*
 * Runs a script instance's fields through a visitor by executing the command list whose key
 * matches the visitor's type. With a cache the list is shared and stays alive after the call;
 * without one it is built in temporary memory and freed on return. Commands get the visitor as an
 * untyped pointer and cast it back, so the key and the visitor type must agree.
 */
#include "Runtime/Mono/Serialization/TransferScriptFields.h"

#include <type_traits>

#include "Runtime/Mono/Serialization/ScriptCommandBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldLayoutCache.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
template <class Visitor> TransferCommandKey KeyOf()
{
    if (std::is_same<Visitor, StreamedBinaryRead>::value)
        return ScriptTransferKey(0);
    if (std::is_same<Visitor, StreamedBinaryWrite>::value)
        return ScriptTransferKey(1);
    if (std::is_same<Visitor, TypeTreeTransfer>::value)
        return ScriptTransferKey(2);
    // Reached by RemapPPtrTransfer once the other three are ruled out. A further visitor type
    // would land here too and run the references-only list, so it needs a test of its own above.
    return ScriptTransferKey(3);
}
} // namespace

template <class Visitor>
void TransferScriptFields(Visitor& transfer, ScriptingObject* instance, ScriptingClass* klass,
                          ScriptFieldLayoutOwner* cache)
{
    if (!klass)
        return;
    TransferCommandKey key = KeyOf<Visitor>();
    if (cache)
    {
        bool depthReported = false;
        if (const ScriptFieldLayoutCache::Entry* entry = ScriptFieldLayoutCache::GetOrBuild(cache, key, depthReported))
            ExecuteTransferCommands(entry->commands, entry->size, &transfer, instance, klass);
        // Returns even when no entry was found: a class with a cache does not fall back to a
        // temporary list.
        return;
    }
    TransferCommandList list(kMemTempAlloc);
    BuildScriptCommandList(klass, key, list);
    ExecuteTransferCommands(list.Data(), list.Size(), &transfer, instance, klass);
}

// The template's body is visible only in this source, so each visitor used elsewhere needs an
// explicit instantiation here or the link fails.
template void TransferScriptFields<StreamedBinaryRead>(StreamedBinaryRead&, ScriptingObject*, ScriptingClass*,
                                                       ScriptFieldLayoutOwner*);
template void TransferScriptFields<StreamedBinaryWrite>(StreamedBinaryWrite&, ScriptingObject*, ScriptingClass*,
                                                        ScriptFieldLayoutOwner*);
template void TransferScriptFields<TypeTreeTransfer>(TypeTreeTransfer&, ScriptingObject*, ScriptingClass*,
                                                     ScriptFieldLayoutOwner*);
template void TransferScriptFields<RemapPPtrTransfer>(RemapPPtrTransfer&, ScriptingObject*, ScriptingClass*,
                                                      ScriptFieldLayoutOwner*);
