#include "Runtime/Objects/Core/EditorExtension.h"

NORVO_IMPLEMENT_OBJECT_CLASS(EditorExtension)
