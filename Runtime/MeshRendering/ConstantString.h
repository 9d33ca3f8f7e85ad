#pragma once
// The one-word shared string value for object and blend-shape channel names: a pointer into the table
// of common strings, or a reference-counted heap copy shared by every copy of the value. The object
// model's name storage is that value, so meshes use it as it is.
#include "Runtime/Objects/Core/InternedName.h"

typedef InternedName ConstantString;
