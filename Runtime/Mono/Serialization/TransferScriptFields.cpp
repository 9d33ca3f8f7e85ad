#include "Runtime/Mono/Serialization/TransferScriptFields.h"

#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

// Placeholder until the field layout cache lands: no script field is transferred.
template <class Visitor> void TransferScriptFields(Visitor&, ScriptingObject*, ScriptingClass*, MonoScriptCache*) {}

template void TransferScriptFields<StreamedBinaryRead>(StreamedBinaryRead&, ScriptingObject*, ScriptingClass*,
                                                       MonoScriptCache*);
template void TransferScriptFields<StreamedBinaryWrite>(StreamedBinaryWrite&, ScriptingObject*, ScriptingClass*,
                                                        MonoScriptCache*);
template void TransferScriptFields<TypeTreeTransfer>(TypeTreeTransfer&, ScriptingObject*, ScriptingClass*,
                                                     MonoScriptCache*);
template void TransferScriptFields<RemapPPtrTransfer>(RemapPPtrTransfer&, ScriptingObject*, ScriptingClass*,
                                                      MonoScriptCache*);
