/*
 * Gives three test classes their transfer routines and runs them inside an engine host. Each
 * routine hands over the base class's fields first and then its own, in a fixed order that decides
 * the stream layout. SetUp starts the host with the hooks cleared and the classes registered;
 * TearDown deletes the objects left over before it stops the host.
 */
#include "Tests/Runtime/Objects/Serialize/SerializeObjectTestClasses.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SerializeTestHolder)
NORVO_IMPLEMENT_OBJECT_CLASS(SerializeTestOther)
NORVO_IMPLEMENT_OBJECT_CLASS(SerializeTestScript)

template <class TransferFunction> void SerializeTestHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // An 8-byte reference that this flag drops from the stream, so write and read need the same
    // flag or m_Value would be taken from the wrong bytes.
    if (!(transfer.GetFlags() & kIgnoreGameObjectLink))
        TRANSFER(m_Owner);
    TRANSFER(m_Value);
    TRANSFER_WITH_FLAGS(m_Strong, kStrongPPtrMask);
    TRANSFER(m_Weak);
    TRANSFER_WITH_FLAGS(m_List, kStrongPPtrMask);
    TRANSFER(m_Tagged);
    TRANSFER(m_Text);
}
NORVO_IMPLEMENT_TRANSFER(SerializeTestHolder)

template <class TransferFunction> void SerializeTestOther::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Speed);
}
NORVO_IMPLEMENT_TRANSFER(SerializeTestOther)

template <class TransferFunction> void SerializeTestScript::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_First);
    // hasSecondField itself is not transferred, so two objects of this class can differ in layout.
    if (hasSecondField)
        TRANSFER(m_Second);
}
NORVO_IMPLEMENT_TRANSFER(SerializeTestScript)

void SerializeObjectTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        NORVO_REGISTER_CLASS(SerializeTestHolder);
        NORVO_REGISTER_CLASS(SerializeTestOther);
        NORVO_REGISTER_CLASS(SerializeTestScript);
    };
    StartEngineHost(hostOptions);
}

void SerializeObjectTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    SetPersistentManagerHooks(PersistentManagerHooks());
    StopEngineHost();
}
