#pragma once
// Destruction requested by scripts (the managed Object.Destroy): the object goes after `delay` seconds
// through the delayed-call manager; behaviours stop receiving calls at once. Play mode only; main thread.
namespace Scripting
{
void DestroyObjectFromScripting(int instanceID, float delay);
} // namespace Scripting
