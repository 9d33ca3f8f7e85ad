#pragma once
// What an assembly's compiled code makes at run time, read from its method bodies: the content build's
// count of the game's classes (tools/GameContent/GameClassReach.h) reaches through it the classes that
// reached classes make without any scene naming them.
//
// A class's code makes a class when the type reaches GameObject.AddComponent, ScriptableObject.CreateInstance
// or the types of new GameObject(name, types), as a generic argument or a Type value (typeof), directly or
// through the image's own methods that hand on the type they are given (AddStatusEffect<T>(),
// AddStatusEffect(Type)); and when it makes a plain class of the image with new. What a static method or a
// plain class's method makes counts for the class that calls it (a singleton's GetInstance makes the
// singleton for its caller), and so does what the static constructor of a class it uses makes. A type that only meets a
// lookup (GetComponent<T>, typeof in a comparison or a table key) is not made. The flow of values is followed within a
// method body in order, without its branches, so that a type is credited only where it plainly arrives; what is missed
// stays unreached.
#include "tools/GameContent/GameClassReach.h"

struct ScriptingClass;
struct ScriptingImage;

// Classes of the image are named "Namespace.Class" ("Namespace.Outer/Inner" for a nested class of the
// source); the compiler's own nested classes (closures, iterators) count as part of the class that holds
// them.
// behaviour and asset are the engine's MonoBehaviour and ScriptableObject: a method of a class derived
// from neither is a plain class's. Main thread, with the runtime started.
GameClassCode ReadScriptClassCode(ScriptingImage* image, ScriptingClass* behaviour, ScriptingClass* asset);
