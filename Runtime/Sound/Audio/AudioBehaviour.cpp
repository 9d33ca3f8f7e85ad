/*
 * Holds the object-class implementation macro for the abstract audio base class.
 */
#include "Runtime/Sound/Audio/AudioBehaviour.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioBehaviour)
