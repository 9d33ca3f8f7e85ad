/*
 * Registers one module, 2D physics, from the descriptor its library supplies.
 */
#include "Classes/DefaultModules.h"

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics2D/Physics2DModule.h"

void RegisterDefaultModules()
{
    RegisterStaticModule(GetPhysics2DModuleDescriptor());
}
