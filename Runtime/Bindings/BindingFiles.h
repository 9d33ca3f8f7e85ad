#pragma once
// One registration function per binding file, called in this order by RegisterAllInternalCalls.
void RegisterMathBindings();
void RegisterTimeBindings();
