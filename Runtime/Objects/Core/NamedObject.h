#pragma once
// Base of every asset: an object with a name of its own, serialized as "m_Name". Its name copies are
// allocated with the object's own memory label.
#include "Runtime/Objects/Core/EditorExtension.h"
#include "Runtime/Objects/Core/InternedName.h"

class NamedObject : public EditorExtension
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(NamedObject, ClassID::kNamedObject, EditorExtension)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit NamedObject(MemLabel label) : EditorExtension(label) {}
    ~NamedObject() override;

    // Never null.
    const char* GetName() const override { return m_Name.c_str(); }
    // The same text again leaves the storage untouched.
    void SetName(const char* name) override;

  protected:
    InternedName m_Name;
};
