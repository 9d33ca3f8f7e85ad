/*
 * Holds Motion's class implementation macro; the methods are inline in the header.
 */
#include "Runtime/Animation/Clip/Motion.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Motion)
