#pragma once
// Executors of single script fields and the per-visitor callback tables (private to this folder).
#include "Runtime/Mono/Serialization/ScriptCommandBuilder.h"

// Fills the array and array-element entries of the visitor's table.
template <class Visitor> void FillScriptArrayCallbacks(CommandCallbackTable& table);
// Fills the entries of AnimationCurve, Gradient, RectOffset and GUIStyle fields and elements.
template <class Visitor> void FillScriptBuiltinCallbacks(CommandCallbackTable& table);
