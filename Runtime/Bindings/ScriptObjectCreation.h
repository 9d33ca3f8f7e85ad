#pragma once
// Engine objects made by a managed constructor: produced with a new instance id and reset to their
// defaults; once the class's own set-up succeeded, the constructing managed object becomes their
// wrapper and they wake as objects made from code. Main thread.
//
//   Texture2D* texture = NewObjectForScript<Texture2D>();
//   if (texture->InitTexture(...))
//       ConnectAndAwake(self, texture);
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class Object;

Object* NewObjectForScript(int classID);

template <class T> T* NewObjectForScript()
{
    return static_cast<T*>(NewObjectForScript(T::kClassID));
}

void ConnectAndAwake(ScriptingObject* wrapper, Object* object);
