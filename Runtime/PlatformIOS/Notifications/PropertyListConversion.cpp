/*
 * Turns property lists into managed objects and back by walking the value recursively, one branch
 * per kind. Both directions share one failed flag by reference: the deepest call that meets an
 * unconvertible value raises the exception and sets the flag, and each enclosing level checks it
 * after every nested conversion and gives up. Managed collections are reached through the
 * interface methods of System.Collections, so the managed side may pass its own IDictionary or
 * IList types, while the results built here are Hashtable and ArrayList. The two user info
 * functions at the end start with a clear flag and turn a set one into null.
 */
#include "Runtime/PlatformIOS/Notifications/PropertyListConversion.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
const char kInvalidKeyOrValue[] = "Invalid key/value type.";
// The ticks of 2001-01-01 00:00:00, the platform's date reference.
const int64_t kReferenceDateTicks = 631139040000000000LL;
// A tick is 100 nanoseconds, the unit of DateTime.Ticks.
const double kTicksPerSecond = 10000000.0;
const int kMonoTypeI8 = 0x0a;

MonoClass* CorlibClass(const char* nameSpace, const char* name)
{
    return mono_class_from_name(mono_get_corlib(), nameSpace, name);
}

// Interfaces count as well as base classes (the last argument asks for them). The object must not
// be null; a class that was not found answers false, so the caller goes on to its next test.
bool IsA(MonoObject* object, MonoClass* klass)
{
    MonoClass* objectClass = mono_object_get_class(object);
    return klass && (objectClass == klass || mono_class_is_subclass_of(objectClass, klass, 1));
}

// Calls an interface or class method on the object through its own implementation, explicit ones
// included. Null when the method is missing or throws.
MonoObject* CallVirtual(MonoObject* object, MonoClass* declaring, const char* name, int argumentCount,
                        void** arguments = nullptr)
{
    // The lookup climbs base classes but not the interfaces an interface extends, so callers must
    // name the one that declares the method: get_Count comes from ICollection, not IList, and
    // MoveNext from IEnumerator, not IDictionaryEnumerator.
    MonoMethod* method = declaring ? mono_class_get_method_from_name(declaring, name, argumentCount) : nullptr;
    MonoMethod* implementation = method ? mono_object_get_virtual_method(object, method) : nullptr;
    if (!implementation)
        return nullptr;
    // Instance methods of a value type expect a pointer to the bare value, not to its box; the
    // DateTime calls depend on this.
    void* self = mono_class_is_valuetype(mono_object_get_class(object)) ? mono_object_unbox(object) : object;
    MonoObject* exception = nullptr;
    MonoObject* result = Scripting::InvokeMethod(implementation, self, arguments, &exception);
    // Null can also be the method's own answer, or that of a void method, so callers cannot tell
    // these from a failure.
    return exception ? nullptr : result;
}

// Nothing checks the type: the box must be non-null and hold a value of exactly T's size. A
// managed Boolean is therefore read as MonoBoolean.
template <typename T> T Unboxed(MonoObject* boxed)
{
    T value;
    std::memcpy(&value, mono_object_unbox(boxed), sizeof(T));
    return value;
}

// The name must be a System value type laid out like T, because boxing copies as many bytes as the
// managed class has.
template <typename T> MonoObject* Boxed(const char* name, T value)
{
    return mono_value_box(mono_domain_get(), CorlibClass("System", name), &value);
}

MonoObject* NewCollection(const char* name)
{
    MonoClass* klass = CorlibClass("System.Collections", name);
    // Allocation only zeroes the object; the constructor has to run before the first Add.
    MonoObject* collection = klass ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (collection)
        Scripting::RunDefaultConstructorLogged(collection);
    return collection;
}

// With a key this is the two-argument Add of a Hashtable, without one the one-argument Add of an
// ArrayList. Both take parameters of type object, so numbers must arrive boxed.
void Add(MonoObject* collection, MonoObject* key, MonoObject* value)
{
    MonoClass* klass = mono_object_get_class(collection);
    if (key)
    {
        void* arguments[] = {key, value};
        CallVirtual(collection, klass, "Add", 2, arguments);
    }
    else
    {
        void* arguments[] = {value};
        CallVirtual(collection, klass, "Add", 1, arguments);
    }
}

// DateTime(long ticks, DateTimeKind kind) with kind Unspecified: the value holds UTC.
MonoObject* NewDateTime(int64_t ticks)
{
    MonoClass* klass = CorlibClass("System", "DateTime");
    if (!klass)
        return nullptr;
    std::vector<ScriptingMethod> methods;
    Scripting::GetMethods(klass, methods);
    for (const ScriptingMethod& candidate : methods)
    {
        MonoMethod* method = candidate.method;
        // The count alone would accept any two-argument constructor, so the first parameter must
        // also be a 64-bit integer.
        if (std::strcmp(mono_method_get_name(method), ".ctor") != 0 ||
            Scripting::GetMethodParameterCount(method) != 2 ||
            Scripting::GetTypeEnum(Scripting::GetMethodParameterType(method, 0)) != kMonoTypeI8)
            continue;
        int64_t zero = 0;
        // The zeroed box serves as the storage: the constructor runs on the value inside it and
        // writes the real ticks there.
        MonoObject* date = mono_value_box(mono_domain_get(), klass, &zero);
        int32_t kind = 0;
        void* arguments[] = {&ticks, &kind};
        MonoObject* exception = nullptr;
        Scripting::InvokeMethod(method, mono_object_unbox(date), arguments, &exception);
        return exception ? nullptr : date;
    }
    return nullptr;
}

// Returns null so that a caller can raise and leave in one statement. The flag is needed besides,
// because null without it means a value that is merely left out.
MonoObject* Fail(bool& failed)
{
    failed = true;
    Scripting::RaiseNorvoException("%s", kInvalidKeyOrValue);
    return nullptr;
}

// The type code decides which field is read: real for 'd' and 'f', integer for the others. With
// 'c' any non-zero integer becomes true, so 5 turns into true. An unlisted code answers null
// without failing, and the enclosing collection then skips the entry.
MonoObject* NumberToManaged(const PropertyListValue& number)
{
    switch (number.typeCode)
    {
    case 'c':
        return Boxed<MonoBoolean>("Boolean", number.integer != 0);
    case 'd':
        return Boxed<double>("Double", number.real);
    case 'f':
        return Boxed<float>("Single", static_cast<float>(number.real));
    case 'i':
        return Boxed<int32_t>("Int32", static_cast<int32_t>(number.integer));
    case 'q':
        return Boxed<int64_t>("Int64", number.integer);
    default:
        return nullptr;
    }
}

bool ListToNative(MonoObject* list, PropertyListValue& value, bool& failed)
{
    MonoClass* listClass = CorlibClass("System.Collections", "IList");
    MonoClass* collectionClass = CorlibClass("System.Collections", "ICollection");
    MonoObject* countObject = CallVirtual(list, collectionClass, "get_Count", 0);
    const int32_t count = countObject ? Unboxed<int32_t>(countObject) : 0;
    MonoClass* byteClass = CorlibClass("System", "Byte");
    std::vector<MonoObject*> items;
    for (int32_t index = 0; index < count; ++index)
    {
        void* arguments[] = {&index};
        items.push_back(CallVirtual(list, listClass, "get_Item", 1, arguments));
    }
    // The first item decides between data and array. Bytes 1, 2, 3 become three bytes of data; a
    // byte followed by an Int32 or a null fails. A list that starts with null takes the array
    // path, where a later byte fails as an unsupported type. An empty list becomes an empty array.
    if (!items.empty() && items[0] && mono_object_get_class(items[0]) == byteClass)
    {
        value = PropertyListValue();
        value.kind = PropertyListValue::kData;
        for (MonoObject* item : items)
        {
            if (!item || mono_object_get_class(item) != byteClass)
                return Fail(failed), false;
            value.bytes.push_back(Unboxed<uint8_t>(item));
        }
        return true;
    }
    value = PropertyListValue();
    value.kind = PropertyListValue::kArray;
    for (MonoObject* item : items)
    {
        PropertyListValue converted;
        // A null item is skipped and later ones move up: "a", null, "b" gives an array of two.
        if (ConvertManagedToPropertyList(item, converted, failed))
            value.items.push_back(converted);
        if (failed)
            return false;
    }
    return true;
}

bool DictionaryToNative(MonoObject* dictionary, PropertyListValue& value, bool& failed)
{
    // Set before anything is read, so a dictionary that yields no enumerator converts to an empty
    // one.
    value = PropertyListValue::Dictionary();
    MonoObject* enumerator =
        CallVirtual(dictionary, CorlibClass("System.Collections", "IDictionary"), "GetEnumerator", 0);
    MonoClass* enumeratorClass = CorlibClass("System.Collections", "IEnumerator");
    MonoClass* entryClass = CorlibClass("System.Collections", "IDictionaryEnumerator");
    MonoClass* stringClass = CorlibClass("System", "String");
    while (enumerator)
    {
        MonoObject* more = CallVirtual(enumerator, enumeratorClass, "MoveNext", 0);
        if (!more || !Unboxed<MonoBoolean>(more))
            break;
        MonoObject* key = CallVirtual(enumerator, entryClass, "get_Key", 0);
        // The key is checked before its value is fetched, and a null key fails like one of another
        // type.
        if (!key || mono_object_get_class(key) != stringClass)
            return Fail(failed), false;
        PropertyListValue converted;
        if (ConvertManagedToPropertyList(CallVirtual(enumerator, entryClass, "get_Value", 0), converted, failed))
            value.Set(Scripting::ManagedStringToStdString(reinterpret_cast<MonoString*>(key)), converted);
        // The value still holds the entries converted so far; a caller must not use it once the
        // flag is set.
        if (failed)
            return false;
    }
    return true;
}

// Answers false without setting the flag when either call yields nothing, so the date is left out
// and no exception is raised.
bool DateToNative(MonoObject* date, PropertyListValue& value)
{
    MonoClass* dateClass = mono_object_get_class(date);
    MonoObject* universal = CallVirtual(date, dateClass, "ToUniversalTime", 0);
    MonoObject* ticks = universal ? CallVirtual(universal, dateClass, "get_Ticks", 0) : nullptr;
    if (!ticks)
        return false;
    value = PropertyListValue();
    value.kind = PropertyListValue::kDate;
    // The subtraction is done on whole ticks, before the change to double, to keep precision:
    // ticks 631139040015000000 leave 15000000, which is 1.5 seconds. Dates before 2001 come out
    // negative.
    value.seconds = static_cast<double>(Unboxed<int64_t>(ticks) - kReferenceDateTicks) / kTicksPerSecond;
    return true;
}

// One of the two numbers carries the value and the other is zero: Int32 7 is stored as 'i' with
// integer 7, Double 2.5 as 'd' with real 2.5.
PropertyListValue NumberValue(char typeCode, int64_t integer, double real)
{
    PropertyListValue number = PropertyListValue::Integer(integer, typeCode);
    number.real = real;
    return number;
}
} // namespace

// The flag must come in false. It is set here but never cleared, so a stale true would make the
// first nested entry abandon its whole collection.
ScriptingObject* ConvertPropertyListToManaged(const PropertyListValue& value, bool& failed)
{
    switch (value.kind)
    {
    case PropertyListValue::kDictionary:
    {
        MonoObject* table = NewCollection("Hashtable");
        for (const auto& entry : value.entries)
        {
            MonoObject* converted = ConvertPropertyListToManaged(entry.second, failed);
            if (failed)
                return nullptr;
            // Null without the flag drops only this entry. The same test covers a collection that
            // could not be created.
            if (converted && table)
                Add(table, reinterpret_cast<MonoObject*>(Scripting::StringToManaged(entry.first.c_str())), converted);
        }
        return table;
    }
    case PropertyListValue::kArray:
    {
        MonoObject* list = NewCollection("ArrayList");
        for (const PropertyListValue& item : value.items)
        {
            MonoObject* converted = ConvertPropertyListToManaged(item, failed);
            if (failed)
                return nullptr;
            if (converted && list)
                Add(list, nullptr, converted);
        }
        return list;
    }
    case PropertyListValue::kString:
        return reinterpret_cast<MonoObject*>(Scripting::StringToManaged(value.text.c_str()));
    case PropertyListValue::kData:
    {
        // Each byte is boxed as Byte, which is how ListToNative recognises data on the way back.
        // Empty data has no first item to tell by and returns as an empty array.
        MonoObject* list = NewCollection("ArrayList");
        for (uint8_t byte : value.bytes)
            if (list)
                Add(list, nullptr, Boxed<uint8_t>("Byte", byte));
        return list;
    }
    case PropertyListValue::kDate:
        // A fraction of a tick is cut off towards zero. 1.5 seconds becomes 15000000 ticks, added
        // to the reference.
        return NewDateTime(static_cast<int64_t>(std::trunc(value.seconds * kTicksPerSecond)) + kReferenceDateTicks);
    case PropertyListValue::kNumber:
        return NumberToManaged(value);
    case PropertyListValue::kNull:
    default:
        return Fail(failed);
    }
}

// There are three outcomes: true with a value, false with the flag clear for something to leave
// out, and false with the flag set after raising. Callers have to look at both.
bool ConvertManagedToPropertyList(ScriptingObject* object, PropertyListValue& value, bool& failed)
{
    if (!object)
        return false;
    MonoClass* klass = mono_object_get_class(object);
    // Tested before IList, so a type that implements both is converted as a dictionary.
    if (IsA(object, CorlibClass("System.Collections", "IDictionary")))
        return DictionaryToNative(object, value, failed);
    if (IsA(object, CorlibClass("System.Collections", "IList")))
        return ListToNative(object, value, failed);
    if (klass == CorlibClass("System", "String"))
    {
        value = PropertyListValue::String(Scripting::ManagedStringToStdString(reinterpret_cast<MonoString*>(object)));
        return true;
    }
    if (klass == CorlibClass("System", "DateTime"))
        return DateToNative(object, value);
    // These tests compare exact classes. Enums and other widths such as Int16 or UInt32 match none
    // of them and fail; Byte is accepted only inside a list that starts with one.
    if (klass == CorlibClass("System", "Int32"))
        value = NumberValue('i', Unboxed<int32_t>(object), 0.0);
    // The platform's native integer is 64 bits wide here, so the whole value is kept.
    else if (klass == CorlibClass("System", "Int64"))
        value = NumberValue('q', Unboxed<int64_t>(object), 0.0);
    else if (klass == CorlibClass("System", "Single"))
        value = NumberValue('f', 0, Unboxed<float>(object));
    else if (klass == CorlibClass("System", "Double"))
        value = NumberValue('d', 0, Unboxed<double>(object));
    else if (klass == CorlibClass("System", "Boolean"))
        value = NumberValue('c', Unboxed<MonoBoolean>(object) != 0, 0.0);
    else
        return Fail(failed), false;
    return true;
}

ScriptingObject* ConvertUserInfoToManaged(const PropertyListValue* dictionary)
{
    // No user info still gives the script a table it can enumerate.
    if (!dictionary)
        return NewCollection("Hashtable");
    bool failed = false;
    ScriptingObject* table = ConvertPropertyListToManaged(*dictionary, failed);
    return failed ? nullptr : table;
}

std::shared_ptr<PropertyListValue> ConvertUserInfoToNative(ScriptingObject* dictionary)
{
    bool failed = false;
    PropertyListValue value;
    // A partly filled value stays in this local and is dropped with it.
    if (!ConvertManagedToPropertyList(dictionary, value, failed) || failed)
        return nullptr;
    return std::make_shared<PropertyListValue>(std::move(value));
}
