#pragma once
// A component with no fields and no behaviour of its own; scenes may still carry it, so it loads and
// saves as a plain component.
#include "Runtime/Objects/Scene/Component.h"

class Pipeline : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Pipeline, ClassID::kPipeline, Norvo::Component)

  public:
    explicit Pipeline(MemLabel label) : Norvo::Component(label) {}
};
