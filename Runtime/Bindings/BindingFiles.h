#pragma once
// One registration function per binding file, called in this order by RegisterAllInternalCalls.
void RegisterMonoBehaviourBindings();
void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterBehaviourBindings();
void RegisterGameObjectBindings();
void RegisterTransformBindings();
void RegisterScriptableObjectBindings();
void RegisterTimeBindings();
void RegisterMathBindings();
