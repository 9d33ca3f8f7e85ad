#pragma once
// The abstract base of audio sources and listeners (class id 180): a behaviour with no fields of its
// own; its subclasses join and leave the audio manager's lists.
#include "Runtime/Objects/Scene/Behaviour.h"

class AudioBehaviour : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(AudioBehaviour, ClassID::kAudioBehaviour, Behaviour)

  public:
    explicit AudioBehaviour(MemLabel label) : Behaviour(label) {}
};
