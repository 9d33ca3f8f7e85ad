#pragma once
// Managed asynchronous operations: made without constructor and given a native operation whose
// reference they then own (their finaliser releases it). Request subclasses get their further fields
// set by name. Main thread.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class AsyncOperation;

// A new managed object of `klass` (the well-known AsyncOperation or a request class) holding
// `operation`; null, with the reference released, when the class is missing.
ScriptingObject* NewManagedAsyncOperation(ScriptingClass* klass, AsyncOperation* operation);
// The native operation a managed one holds; null for a null object or one already destroyed.
AsyncOperation* ManagedAsyncOperationPtr(ScriptingObject* managed);
void SetManagedAsyncOperationPtr(ScriptingObject* managed, AsyncOperation* operation);
// Sets the object field `name` of a managed request.
void SetManagedRequestField(ScriptingObject* managed, const char* name, ScriptingObject* value);

// The finaliser's side: whether the wrapper's reference to operation is still to be released (false once
// the runtime's end released it). Any thread.
bool ForgetManagedAsyncOperation(AsyncOperation* operation);
// Once the runtime has ended (it runs no finaliser for the wrappers still alive): releases their
// references and any release a finaliser left for the main thread. Main thread.
void ReleaseAsyncOperationsOfEndedRuntime();
