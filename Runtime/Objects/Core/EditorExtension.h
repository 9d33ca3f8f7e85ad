#pragma once
// Base of game objects, components and named assets; adds no data.
#include "Runtime/Objects/Core/Object.h"

class EditorExtension : public Object
{
    NORVO_DECLARE_OBJECT_CLASS(EditorExtension, ClassID::kEditorExtension, Object)

  public:
    explicit EditorExtension(MemLabel label) : Object(label) {}
    ~EditorExtension() override = default;
};
