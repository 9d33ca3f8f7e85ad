/*
 * Implements the object-class part that the class declares in its header.
 */
#include "Runtime/Mono/ScriptClasses/CGProgram.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CGProgram)
