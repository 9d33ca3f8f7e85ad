/*
 * Builds the environment in which tests create real Shader objects. SetUp adds an engine host, the
 * class registry and the object services to the base fixture and then makes a combiner device
 * current. TearDown works in an order that destroys the objects while the services, the host and
 * the device still exist. WriteObject and ReadObject run the same virtual transfer of an object,
 * so bytes from the first can feed the second.
 */
#pragma once
// The shading fixture with an object registry holding the shader system's classes and a current
// device that supports fixed-function passes; every object a test makes is destroyed at its end.
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Tests/Runtime/Shading/CombinerDevice.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

// An object's fields through the binary write and read transfers.
inline std::vector<uint8_t> WriteObject(Object& object)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    object.VirtualRedirectTransfer(transfer);
    // The writer is cached, so it is ended before the buffer is handed back.
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

inline void ReadObject(Object& object, const std::vector<uint8_t>& buffer)
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer;
    transfer.GetCachedReader().InitRead(reader, 0, buffer.size());
    object.VirtualRedirectTransfer(transfer);
    transfer.GetCachedReader().EndRead();
}

class ShaderAssetTest : public ShadingTest
{
  protected:
    void SetUp() override
    {
        ShadingTest::SetUp();
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterShadingClasses();
        };
        hostOptions.installServices = [&] { InstallObjectsServices(); };
        StartEngineHost(hostOptions);
        m_Current.reset(new CurrentDevice(m_CombinerDevice));
        GetGraphicsCaps().hasFixedFunction = 1;
    }
    void TearDown() override
    {
        // An installed mapper is itself among the objects destroyed below, so the context drops
        // its pointer first.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        std::vector<Object*> remaining;
        // The list is gathered in full before the batch is deleted, so nothing is destroyed while
        // the search runs.
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        ResetObjectsServices();
        StopEngineHost();
        m_Current.reset();
        ShadingTest::TearDown();
    }

    template <class T> static T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    static Shader* MakeShader(const std::string& text)
    {
        Shader* shader = Make<Shader>();
        shader->SetScript(text);
        return shader;
    }
    // The mapper belongs to the object registry, not to the test, and goes with the other objects
    // in TearDown.
    ScriptMapper& InstallMapper()
    {
        ScriptMapper* mapper = Make<ScriptMapper>();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        return *mapper;
    }

    // Declared before m_Current because members are destroyed in reverse order and the
    // CurrentDevice refers to this device.
    CombinerDevice m_CombinerDevice;
    std::unique_ptr<CurrentDevice> m_Current;
};
