#pragma once
// Shared set-up of the script-field serialization tests: the object registry with the scene classes,
// the stand-in value types bound as the well-known classes, and helpers that run one transfer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

class GenerateIDFunctor;
namespace Norvo
{
class GameObject;
}

class ScriptSerializationTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    static ScriptingClass* ScriptClass(const char* name);
    // A new instance with its constructor run.
    static ScriptingObject* NewInstance(ScriptingClass* klass);
    static std::string CallString(ScriptingObject* instance, const char* method);
    static void CallVoid(ScriptingObject* instance, const char* method, ScriptingObject* argument = nullptr);

    // One transfer of the script fields; `cache` null builds the list for this call only.
    static std::vector<uint8_t> Write(ScriptingObject* instance, MonoScriptCache* cache = nullptr);
    static void Read(const std::vector<uint8_t>& bytes, ScriptingObject* instance, MonoScriptCache* cache = nullptr,
                     uint32_t flags = 0);
    static TypeTree MakeTypeTree(ScriptingObject* instance, MonoScriptCache* cache = nullptr);
    static void Remap(ScriptingObject* instance, GenerateIDFunctor& functor, bool writeBack,
                      MonoScriptCache* cache = nullptr);

    // A live game object and its managed wrapper.
    static Norvo::GameObject* NewGameObject(const char* name);
    static ScriptingObject* WrapperOf(Norvo::GameObject* gameObject);

  private:
    WellKnownScriptingClasses m_SavedWellKnown;
};

// A fresh record for a class, so that each use builds its own layout cache.
struct ScopedScriptCache
{
    explicit ScopedScriptCache(ScriptingClass* klass) { cache.klass = klass; }
    MonoScriptCache cache;
};
