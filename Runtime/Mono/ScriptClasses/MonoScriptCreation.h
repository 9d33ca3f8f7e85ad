#pragma once
// Script assets made at run time for a managed class that has none (adding a component by managed
// type). Main thread only.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class MonoScript;

// Init with empty text, the class's name and namespace, its assembly's name + ".dll", not an editor
// script; the script joins the manager's script set.
void InitMonoScriptFromClass(MonoScript& script, ScriptingClass* klass);
// A new script with a new instance id, reset, initialised from the class and awakened as created from
// code. Null for a null class. The object belongs to the object model (destroy it through its paths).
MonoScript* CreateMonoScriptForClass(ScriptingClass* klass);
