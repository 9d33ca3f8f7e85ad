#include "Runtime/Bindings/UserAuthorizationOperation.h"

void CompleteUserAuthorizationOperation(AsyncOperation* operation)
{
    if (UserAuthorizationOperation* request = dynamic_cast<UserAuthorizationOperation*>(operation))
        request->MarkDone();
    operation->InvokeObjectCallback();
    operation->Release();
}
