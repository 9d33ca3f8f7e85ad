#include "Runtime/TerrainSystem/Trees/Tree.h"

#include "Runtime/Objects/Core/Object.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Tree)
