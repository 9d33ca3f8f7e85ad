#pragma once
// Every engine access to the embedded runtime goes through these helpers. Most forward to one
// runtime operation. Threading: they run on the calling thread and take no locks; a thread that calls
// managed code must be attached (Scripting::AttachCurrentThread).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

namespace Scripting
{
// Method lookup filter flags of FindMethod and the hierarchy searches.
enum MethodFilterFlags : int
{
    kFilterRejectStatic = 1,
    kFilterRejectInstance = 2,
    kFilterRejectWithParameters = 4,
    kFilterThisClassOnly = 8,
};

// Runtime type codes the engine tests against (ECMA-335 element types).
enum TypeCode : int
{
    kTypeBoolean = 2,
    kTypeInt32 = 8,
    kTypeSingle = 12,
    kTypeDouble = 13,
    kTypeString = 14,
    kTypeValueType = 17,
    kTypeClass = 18,
    kTypeObject = 28,
};

extern const ScriptingMethod kEmptyScriptingMethod;

// Objects, classes and types
ScriptingClass* GetObjectClass(ScriptingObject* object);
ScriptingObject* NewObject(ScriptingClass* klass); // no constructor runs
ScriptingObject* Box(ScriptingClass* klass, void* value);
bool UnboxBoolean(ScriptingObject* object);
const char* GetClassName(ScriptingClass* klass);
const char* GetClassNamespace(ScriptingClass* klass);
ScriptingImage* GetClassImage(ScriptingClass* klass);
const char* GetClassImageName(ScriptingClass* klass);
ScriptingClass* GetParentClass(ScriptingClass* klass);
bool IsSubclassOf(ScriptingClass* klass, ScriptingClass* candidateBase);
bool IsEnum(ScriptingClass* klass); // false for null
ScriptingClass* GetClassByName(ScriptingImage* image, const char* nameSpace, const char* name);
ScriptingClass* GetClassFromAssembly(const char* assemblyName, const char* nameSpace, const char* name);
ScriptingClass* GetEngineClass(const char* name, bool optional);
ScriptingClass* GetEngineClassInNamespace(const char* nameSpace, const char* name, bool optional);
ScriptingImage* GetCorlibImage();
ScriptingObject* GetTypeObject(ScriptingClass* klass);
ScriptingClass* GetClassFromType(ScriptingType* type);
int GetTypeEnum(ScriptingType* type);
char* GetTypeName(ScriptingType* type); // caller frees with FreeRuntimeMemory
void FreeRuntimeMemory(void* memory);
unsigned GetClassFlags(ScriptingClass* klass);
// The classes defined at the top level of an image (nested ones left out), looked up by name: a lookup by
// token aborts the process on a class whose metadata is damaged, the name lookup answers null for it.
std::vector<ScriptingClass*> GetTopLevelClasses(ScriptingImage* image);
bool IsPublicAccess(unsigned memberFlags);
bool IsListOfT(ScriptingClass* klass);
ScriptingField* GetListItemsField(ScriptingClass* klass);

// Methods and fields
ScriptingMethod MakeScriptingMethod(ScriptingMethodHandle* method);
const char* GetMethodName(ScriptingMethodHandle* method);
ScriptingClass* GetMethodClass(ScriptingMethodHandle* method);
int GetMethodParameterCount(ScriptingMethodHandle* method);
ScriptingType* GetMethodReturnType(ScriptingMethodHandle* method);
ScriptingType* GetMethodParameterType(ScriptingMethodHandle* method, int index);
// The class of parameter `index`; null when the method has no such parameter.
ScriptingClass* GetMethodParameterClass(ScriptingMethodHandle* method, int index);
bool MethodHasAttribute(ScriptingMethodHandle* method, ScriptingClass* attribute);
bool ClassHasAttribute(ScriptingClass* klass, ScriptingClass* attribute);
bool FieldHasAttribute(ScriptingClass* klass, ScriptingField* field, ScriptingClass* attribute);
void GetMethods(ScriptingClass* klass, std::vector<ScriptingMethod>& out);
void GetFields(ScriptingClass* klass, std::vector<ScriptingField*>& out);
ScriptingField* GetFieldByName(ScriptingClass* klass, const char* name);
const char* GetFieldName(ScriptingField* field);
ScriptingType* GetFieldType(ScriptingField* field);
int GetFieldOffset(ScriptingField* field); // counts from the start of the object, header included
ScriptingClass* GetFieldDeclaringClass(ScriptingField* field);
ScriptingMethod FindMethod(ScriptingClass* klass, const char* name, int argumentCount, int flags);
ScriptingMethod GetVirtualMethod(ScriptingObject* object, ScriptingMethodHandle* method);
ScriptingMethod FindMethodInHierarchy(ScriptingClass* klass, const char* name, int flags);
ScriptingMethod GetMethodByNames(const char* assemblyName, const char* nameSpace, const char* className,
                                 const char* methodName);
ScriptingMethod GetMethodByNamesInHierarchy(const char* assemblyName, const char* nameSpace, const char* className,
                                            const char* methodName, int flags);
void GetMethodsInHierarchy(ScriptingClass* klass, std::vector<ScriptingMethod>& out, int flags);

// Strings and arrays. Creating a string never yields null: failures give the empty string.
ScriptingString* StringToManaged(const char* utf8);
ScriptingString* StringToManagedWithLength(const char* utf8, size_t byteCount);
ScriptingString* StringToManagedUtf16(const uint16_t* utf16);
std::string ManagedStringToStdString(ScriptingString* string);
// Copies a string of ASCII units that fits `capacity` with its terminator into `buffer`, allocating
// nothing; false (buffer unspecified) for null, longer or non-ASCII strings.
bool CopyShortAsciiString(ScriptingString* string, char* buffer, size_t capacity);
ScriptingArray* CreateArray(ScriptingClass* elementClass, int elementSize, size_t length);
ScriptingArray* CreateArray2D(ScriptingClass* elementClass, size_t length0, size_t length1);
ScriptingArray* CreateArray3D(ScriptingClass* elementClass, size_t length0, size_t length1, size_t length2);
ScriptingClass* GetArrayClass(ScriptingClass* elementClass, int rank);
ScriptingClass* GetArrayElementClass(ScriptingClass* arrayClass);
int GetArrayElementSize(ScriptingClass* arrayClass);
size_t GetArrayLength(ScriptingArray* array);
void* GetArrayElementPtr(ScriptingArray* array, size_t index, int elementSize); // no bounds check
ScriptingObject* GetArrayObjectElement(ScriptingArray* array, size_t index);
void SetArrayObjectElement(ScriptingArray* array, size_t index, ScriptingObject* value);

// Managed wrappers of engine objects: instance id and cached native pointer follow the header. Every
// binding reads them, so the reads are inline.
extern int g_InstanceIDOffset;
extern int g_CachedPtrOffset;
inline int GetManagedInstanceID(ScriptingObject* wrapper)
{
    if (!wrapper)
        return 0;
    int32_t id;
    std::memcpy(&id, reinterpret_cast<char*>(wrapper) + g_InstanceIDOffset, sizeof(id));
    return id;
}
inline void* GetCachedPtrFromWrapper(ScriptingObject* wrapper)
{
    void* pointer;
    std::memcpy(&pointer, reinterpret_cast<char*>(wrapper) + g_CachedPtrOffset, sizeof(pointer));
    return pointer;
}
void SetInstanceIDInWrapper(ScriptingObject* wrapper, int instanceID);
void SetCachedPtrInWrapper(ScriptingObject* wrapper, void* cachedPtr);
// Byte offsets of those two fields; taken from the engine's Object class once it is loaded.
void SetWrapperFieldOffsets(int instanceIDOffset, int cachedPtrOffset);
int GetWrapperInstanceIDOffset();
int GetWrapperCachedPtrOffset();

// GC handles, domains, threads
uint32_t NewGCHandle(ScriptingObject* object); // pinned (strong)
ScriptingObject* GetGCHandleTarget(uint32_t handle);
void FreeGCHandle(uint32_t handle);
ScriptingDomain* GetCurrentDomain();
ScriptingThread* AttachCurrentThread(ScriptingDomain* domain);
void DetachThread(ScriptingThread* thread);
bool IsCurrentThreadAttached();
// Reports "Thread is not attached to scripting runtime" (error, mode 0x40001).
void ReportThreadNotAttached();
// The raw runtime invoke: no thread check, no logging.
ScriptingObject* InvokeMethod(ScriptingMethodHandle* method, void* object, void** arguments,
                              ScriptingObject** exception);

// Raising exceptions towards managed code. The exception becomes pending on the calling internal
// call and is thrown when it returns to managed code, so the binding must return straight after
// (without having changed engine state). Messages are cut at 5119 bytes.
void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void RaiseSystemException(const char* className, const char* format, ...) __attribute__((format(printf, 2, 3)));
void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseNorvoException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseNullExceptionForObject(ScriptingObject* wrapper);
// Returns the reference, or raises NullReferenceException "(null)" and returns null.
template <typename T> T* ThrowIfNull(T* reference);
void RaiseNullArgument();

// Constructors and exception text
void RunDefaultConstructor(ScriptingObject* object, ScriptingObject** exception);
void RunDefaultConstructorLogged(ScriptingObject* object);
void ExtractExceptionInfo(ScriptingObject* exception, ScriptingExceptionInfo& info);
// File and line from a processed stack trace ("(at file:line)" frames); exposed for the log path.
void ExtractFileAndLine(const std::string& stackTrace, const std::string& baseFolder, std::string& file, int& line);
void FormatUnsupportedEnumMessage(std::string& out, ScriptingField* field);

template <typename T> T* ThrowIfNull(T* reference)
{
    if (!reference)
        RaiseNullArgument();
    return reference;
}
} // namespace Scripting
