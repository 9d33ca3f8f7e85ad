#pragma once
// Transfers the serialized fields of a managed script instance through one of the four transfer
// visitors. Called by the script component's transfer slots after its own fields; `cache` may be
// null (the command list is then built for this call only).
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct ScriptFieldLayoutOwner;

template <class Visitor>
void TransferScriptFields(Visitor& transfer, ScriptingObject* instance, ScriptingClass* klass,
                          ScriptFieldLayoutOwner* cache);
