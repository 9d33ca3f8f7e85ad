#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/NamedObject.h"

void RegisterCoreClasses()
{
    NORVO_REGISTER_CLASS(EditorExtension);
    NORVO_REGISTER_CLASS(NamedObject);
}
