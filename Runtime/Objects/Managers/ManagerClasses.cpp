#include "Runtime/Objects/Managers/ManagerClasses.h"

#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/TagManager.h"

void RegisterManagerClasses()
{
    RegisterManagerBaseClasses();
    NORVO_REGISTER_CLASS(TagManager);
    NORVO_REGISTER_CLASS(DelayedCallManager);
}
