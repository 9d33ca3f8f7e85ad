/*
 * Supplies the object-class definitions for Pipeline and adds no behaviour.
 */
#include "Runtime/MeshRendering/Pipeline.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Pipeline)
