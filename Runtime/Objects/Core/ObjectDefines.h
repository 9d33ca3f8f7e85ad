/*
 * Gives a class its static identity and connects it to the class registry. NORVO_REGISTER_CLASS
 * hands the registry a pointer to RegisterClassStatic; when that runs, it passes the class's id,
 * base id, name, size and factory to Object::RegisterClass. The factory is the ProduceInstance
 * that the concrete form declares, and it creates the object under the label it receives. The
 * declaring and implementing macros depend on each other: the implementation reads Super,
 * kClassID, kIsAbstract and ProduceInstance, which the declaration put into the class body.
 */
#pragma once
// Per-class declaration helpers. Every engine class puts one NORVO_DECLARE_OBJECT_CLASS (or the abstract
// form) in its body, one NORVO_IMPLEMENT_OBJECT_CLASS in its .cpp, and its library's Register...Classes()
// names it once with NORVO_REGISTER_CLASS.
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ClassIDs.h"

// Forward declarations are enough here because the entry points take the visitors by reference, so
// a class header need not pull in the serialization headers. The .cpp that defines the entry
// points includes them, as NamedObject.cpp does with TransferImplement.h.
class TypeTreeTransfer;
class StreamedBinaryRead;
class StreamedBinaryWrite;
class RemapPPtrTransfer;

// The part shared by both forms; they add kIsAbstract and ProduceInstance to it. BaseName must be
// Object or derive from it, or the override of GetClassID does not compile. kClassID answers for
// the type named in the code, GetClassID for the object's real type at run time. The expansion
// ends in private, so members written after it are private until the class opens another section.
// Comments inside the macro must be block comments: the continued lines join into one, and a line
// comment would swallow the rest.
#define NORVO_DECLARE_OBJECT_CLASS_COMMON(ClassName, ClassId, BaseName)                                                \
  public:                                                                                                              \
    typedef BaseName Super;                                                                                            \
    static constexpr int kClassID = (ClassId);                                                                         \
    static const char* GetClassStringStatic()                                                                          \
    {                                                                                                                  \
        return #ClassName;                                                                                             \
    }                                                                                                                  \
    int GetClassID() const override                                                                                    \
    {                                                                                                                  \
        return (ClassId);                                                                                              \
    }                                                                                                                  \
    /* The registration callback: registers the base first when it is missing, then this class. */                     \
    static void RegisterClassStatic();                                                                                 \
                                                                                                                       \
  private:

// A concrete class: its factory allocates with the label it is given and runs ClassName(MemLabel).
#define NORVO_DECLARE_OBJECT_CLASS(ClassName, ClassId, BaseName)                                                       \
    NORVO_DECLARE_OBJECT_CLASS_COMMON(ClassName, ClassId, BaseName)                                                    \
  public:                                                                                                              \
    static constexpr bool kIsAbstract = false;                                                                         \
    static Object* ProduceInstance(MemLabel label, int /*creationMode*/)                                               \
    {                                                                                                                  \
        return NORVO_NEW(ClassName, label, label);                                                                     \
    }                                                                                                                  \
                                                                                                                       \
  private:

// An abstract class: registered without a factory, never produced.
#define NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(ClassName, ClassId, BaseName)                                              \
    NORVO_DECLARE_OBJECT_CLASS_COMMON(ClassName, ClassId, BaseName)                                                    \
  public:                                                                                                              \
    static constexpr bool kIsAbstract = true;                                                                          \
    static Object* ProduceInstance(MemLabel, int)                                                                      \
    {                                                                                                                  \
        return nullptr;                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
  private:

// Each class asks only about its direct base, and the calls climb from there: for NamedObject, a
// missing EditorExtension is registered first, and that call looks after its own base in the same
// way. RegisterClass therefore runs for a base before the class that names its id. Both arms of
// the conditional are compiled even when kIsAbstract is true, which is why the abstract form has a
// ProduceInstance too, although null is registered in its place. The macro needs the complete
// class, since it takes its size.
#define NORVO_IMPLEMENT_OBJECT_CLASS(ClassName)                                                                        \
    void ClassName::RegisterClassStatic()                                                                              \
    {                                                                                                                  \
        if (Object::GetClassInfo(Super::kClassID) == nullptr)                                                          \
            Super::RegisterClassStatic();                                                                              \
        Object::RegisterClass(kClassID, Super::kClassID, #ClassName, static_cast<int>(sizeof(ClassName)),              \
                              kIsAbstract ? nullptr : &ClassName::ProduceInstance, kIsAbstract);                       \
    }

// Adds the class's start-up callbacks to the registry (any of the three may be null).
#define NORVO_REGISTER_CLASS_WITH_CALLBACKS(ClassName, initialize, postInitialize, cleanup)                            \
    Object::RegisterClassCallbacks(ClassName::kClassID, &ClassName::RegisterClassStatic, (initialize),                 \
                                   (postInitialize), (cleanup))
// For classes with no start-up work. It only hands over the address of RegisterClassStatic and
// does not call it; the expansion has no semicolon, so the caller writes one.
#define NORVO_REGISTER_CLASS(ClassName) NORVO_REGISTER_CLASS_WITH_CALLBACKS(ClassName, nullptr, nullptr, nullptr)

// Declares the class's transfer routine and the four visitor entry points; the serialization library's
// NORVO_IMPLEMENT_TRANSFER(Class) defines the entry points, each calling Transfer.
#define NORVO_DECLARE_TRANSFER()                                                                                       \
  public:                                                                                                              \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);                                       \
    void VirtualRedirectTransfer(TypeTreeTransfer& transfer) override;                                                 \
    void VirtualRedirectTransfer(StreamedBinaryRead& transfer) override;                                               \
    void VirtualRedirectTransfer(StreamedBinaryWrite& transfer) override;                                              \
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override;                                                \
                                                                                                                       \
  private:
