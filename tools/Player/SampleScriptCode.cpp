#include "tools/Player/SampleScriptCode.h"

#include <cstring>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// Metadata tables and blob element types read here (ECMA-335).
const uint32_t kTypeRefTable = 0x01, kTypeDefTable = 0x02, kFieldTable = 0x04, kTypeSpecTable = 0x1B,
               kMethodDefTable = 0x06, kMemberRefTable = 0x0A, kMethodSpecTable = 0x2B;
const uint8_t kElementClass = 0x12, kElementValueType = 0x11, kElementMethodVar = 0x1E;
const int kTypeVoid = 0x01;
const uint32_t kMethodStatic = 0x10;

// What a value on the evaluation stack is, as far as making classes goes.
struct Value
{
    enum Kind : uint8_t
    {
        kUnknown,
        kType,             // typeof(klass), or its handle
        kGenericParameter, // typeof(T) of the method's own generic parameter `index`
        kArgument,         // the method's Type argument `index` (IL numbering: this is 0)
        kTypeArray,        // a new Type[]: `index` into the method's arrays
        kField,            // a field of an iterator or closure the compiler made: its token in `index`
    };
    Kind kind = kUnknown;
    ScriptingClass* klass = nullptr;
    int index = 0;
};

// What calling a method does with the types it is handed: the IL arguments and generic parameters whose
// type it makes, the Type[] arguments whose elements it makes.
struct Maker
{
    std::set<int> typeArguments;
    std::set<int> genericParameters;
    std::set<int> typeArrayArguments;
    bool Empty() const { return typeArguments.empty() && genericParameters.empty() && typeArrayArguments.empty(); }
};

struct MethodFacts
{
    ScriptingMethodHandle* method = nullptr;
    ScriptingClass* owner = nullptr;
    Maker maker;
    std::set<ScriptingClass*> made;
    std::set<uint32_t> follows;              // methods of the image whose makes count for this one
    std::set<ScriptingClass*> staticsCalled; // classes of the image whose static methods it calls
};

uint32_t ReadNumber(const unsigned char*& at, const unsigned char* end)
{
    if (at >= end)
        return 0;
    const unsigned char first = *at;
    size_t length = (first & 0x80) == 0 ? 1 : ((first & 0xC0) == 0x80 ? 2 : 4);
    if (static_cast<size_t>(end - at) < length)
        return at = end, 0;
    uint32_t value = length == 1 ? first : (length == 2 ? first & 0x3Fu : first & 0x1Fu);
    for (size_t i = 1; i < length; ++i)
        value = (value << 8) | at[i];
    at += length;
    return value;
}

// A blob of the image, without its length prefix.
bool Blob(ScriptingImage* image, uint32_t index, const unsigned char*& at, const unsigned char*& end)
{
    at = reinterpret_cast<const unsigned char*>(mono_metadata_blob_heap(image, index));
    if (!at)
        return false;
    const uint32_t length = ReadNumber(at, at + 4);
    end = at + length;
    return true;
}

// One type of a signature blob: a class, or the method's own generic parameter; anything else unknown.
Value ReadTypeValue(ScriptingImage* image, const unsigned char*& at, const unsigned char* end, bool& readable)
{
    Value value;
    if (at >= end)
        return readable = false, value;
    const unsigned char element = *at++;
    if (element == kElementClass || element == kElementValueType)
    {
        const uint32_t coded = ReadNumber(at, end);
        const uint32_t tables[] = {kTypeDefTable, kTypeRefTable, kTypeSpecTable};
        if ((coded & 3) < 2)
        {
            value.klass = mono_class_get(image, (tables[coded & 3] << 24) | (coded >> 2));
            value.kind = value.klass ? Value::kType : Value::kUnknown;
        }
    }
    else if (element == kElementMethodVar)
    {
        value.kind = Value::kGenericParameter;
        value.index = static_cast<int>(ReadNumber(at, end));
    }
    else
        readable = false; // a nested signature: the types after it cannot be told apart
    return value;
}

Value TypeTokenValue(ScriptingImage* image, uint32_t token)
{
    Value value;
    const uint32_t table = token >> 24;
    if (table == kTypeDefTable || table == kTypeRefTable)
    {
        value.klass = mono_class_get(image, token);
        value.kind = value.klass ? Value::kType : Value::kUnknown;
    }
    else if (table == kTypeSpecTable)
    {
        uint32_t columns[1] = {0};
        const int row = static_cast<int>(token & 0xFFFFFF) - 1;
        if (row < 0 || row >= mono_image_get_table_rows(image, kTypeSpecTable))
            return value;
        mono_metadata_decode_row(mono_image_get_table_info(image, kTypeSpecTable), row, columns, 1);
        const unsigned char *at = nullptr, *end = nullptr;
        bool readable = true;
        if (Blob(image, columns[0], at, end))
            value = ReadTypeValue(image, at, end, readable);
        if (value.kind != Value::kGenericParameter)
            value = Value();
    }
    return value;
}

// A call's operand: the method, and for a generic method's instance the types it is instanced with.
ScriptingMethodHandle* ResolveCall(ScriptingImage* image, uint32_t token, std::vector<Value>& instance)
{
    instance.clear();
    if ((token >> 24) == kMethodSpecTable)
    {
        const int row = static_cast<int>(token & 0xFFFFFF) - 1;
        if (row < 0 || row >= mono_image_get_table_rows(image, kMethodSpecTable))
            return nullptr;
        uint32_t columns[2] = {0, 0};
        mono_metadata_decode_row(mono_image_get_table_info(image, kMethodSpecTable), row, columns, 2);
        const unsigned char *at = nullptr, *end = nullptr;
        if (Blob(image, columns[1], at, end) && at < end && *at++ == 0x0A)
        {
            const uint32_t count = ReadNumber(at, end);
            bool readable = true;
            for (uint32_t i = 0; i < count && readable; ++i)
                instance.push_back(ReadTypeValue(image, at, end, readable));
        }
        token = (((columns[0] & 1) ? kMemberRefTable : kMethodDefTable) << 24) | (columns[0] >> 1);
    }
    const uint32_t table = token >> 24;
    if (table != kMethodDefTable && table != kMemberRefTable)
        return nullptr;
    return mono_get_method(image, token, nullptr);
}

bool IsClass(ScriptingClass* klass, const char* nameSpace, const char* name)
{
    return klass && std::strcmp(mono_class_get_namespace(klass), nameSpace) == 0 &&
           std::strcmp(mono_class_get_name(klass), name) == 0;
}

// IL indices of the method's parameters of the given class.
std::set<int> ParametersOf(ScriptingMethodHandle* method, ScriptingClass* klass)
{
    std::set<int> indices;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (!signature)
        return indices;
    int index = mono_signature_is_instance(signature) ? 1 : 0;
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
    {
        if (mono_class_from_mono_type(type) == klass)
            indices.insert(index);
        ++index;
    }
    return indices;
}

class CodeReader
{
  public:
    CodeReader(ScriptingImage* image, ScriptingClass* behaviour, ScriptingClass* asset)
        : m_Image(image), m_Behaviour(behaviour), m_Asset(asset)
    {
        MonoImage* corlib = mono_get_corlib();
        m_TypeClass = mono_class_from_name(corlib, "System", "Type");
        m_TypeArrayClass = m_TypeClass ? mono_array_class_get(m_TypeClass, 1) : nullptr;
    }

    void Read(GameClassCode& code)
    {
        std::map<std::string, std::string>& bases = code.bases;
        std::map<std::string, std::set<std::string>>& makes = code.makes;
        std::vector<ScriptingClass*> pending = Scripting::GetTopLevelClasses(m_Image);
        while (!pending.empty())
        {
            ScriptingClass* klass = pending.back();
            pending.pop_back();
            void* iterator = nullptr;
            while (ScriptingClass* nested = mono_class_get_nested_types(klass, &iterator))
                pending.push_back(nested);
            ScriptingClass* owner = Owner(klass);
            if (owner == klass)
            {
                ScriptingClass* parent = mono_class_get_parent(klass);
                if (parent && mono_class_get_image(parent) == m_Image)
                    bases[Name(klass)] = Name(parent);
            }
            iterator = nullptr;
            while (ScriptingMethodHandle* method = mono_class_get_methods(klass, &iterator))
            {
                MethodFacts& facts = m_Methods[mono_method_get_token(method)];
                facts.method = method;
                facts.owner = owner;
                if (owner != klass)
                    m_GeneratedMethods[klass].push_back(mono_method_get_token(method));
                if (std::strcmp(mono_method_get_name(method), ".cctor") == 0)
                    m_Initializers[klass] = mono_method_get_token(method);
            }
            iterator = nullptr;
            while (ScriptingField* field = owner != klass ? mono_class_get_fields(klass, &iterator) : nullptr)
                m_GeneratedFields.insert(mono_class_get_field_token(field));
        }
        // What each method does with the types handed to it depends on its callees': read every body
        // again until no method learns more.
        for (size_t known = 0, grown = 1; grown != known;)
        {
            known = grown;
            grown = 0;
            for (auto& entry : m_Methods)
            {
                ReadBody(entry.second);
                grown += entry.second.maker.typeArguments.size() + entry.second.maker.genericParameters.size() +
                         entry.second.made.size() + entry.second.follows.size() + 1;
            }
            grown += m_MakerFields.size();
        }
        for (bool grew = true; grew;)
        {
            grew = false;
            for (auto& entry : m_Methods)
                for (uint32_t followed : entry.second.follows)
                {
                    const auto callee = m_Methods.find(followed);
                    if (callee == m_Methods.end() || &callee->second == &entry.second)
                        continue;
                    for (ScriptingClass* klass : std::set<ScriptingClass*>(callee->second.made))
                        grew |= entry.second.made.insert(klass).second;
                }
        }
        for (const auto& entry : m_Methods)
            for (ScriptingClass* klass : entry.second.made)
                if (mono_class_get_image(klass) == m_Image && Owner(klass) != entry.second.owner)
                    makes[Name(entry.second.owner)].insert(Name(Owner(klass)));
        for (const auto& entry : m_Methods)
            for (ScriptingClass* klass : entry.second.staticsCalled)
                if (Owner(klass) != entry.second.owner)
                    code.statics[Name(entry.second.owner)].insert(Name(Owner(klass)));
    }

  private:
    // The class of the source a class belongs to: the compiler's own nested classes count as their holder's.
    static ScriptingClass* Owner(ScriptingClass* klass)
    {
        while (mono_class_get_name(klass)[0] == '<' && mono_class_get_nesting_type(klass))
            klass = mono_class_get_nesting_type(klass);
        return klass;
    }

    static std::string Name(ScriptingClass* klass)
    {
        if (ScriptingClass* holder = mono_class_get_nesting_type(klass))
            return Name(holder) + "/" + mono_class_get_name(klass);
        const std::string nameSpace = mono_class_get_namespace(klass);
        return nameSpace.empty() ? mono_class_get_name(klass) : nameSpace + "." + mono_class_get_name(klass);
    }

    bool IsPlain(ScriptingClass* klass) const
    {
        return !Scripting::IsSubclassOf(klass, m_Behaviour) && !Scripting::IsSubclassOf(klass, m_Asset);
    }

    // The engine's own ways of making a class from a type.
    bool EngineMaker(ScriptingMethodHandle* method, Maker& maker) const
    {
        ScriptingClass* klass = mono_method_get_class(method);
        const char* name = mono_method_get_name(method);
        const bool adds = IsClass(klass, "NorvoEngine", "GameObject") && std::strcmp(name, "AddComponent") == 0;
        const bool creates =
            IsClass(klass, "NorvoEngine", "ScriptableObject") && std::strcmp(name, "CreateInstance") == 0;
        if (adds || creates)
        {
            maker.typeArguments = ParametersOf(method, m_TypeClass);
            maker.genericParameters.insert(0);
            return true;
        }
        if (IsClass(klass, "NorvoEngine", "GameObject") && std::strcmp(name, ".ctor") == 0)
        {
            maker.typeArrayArguments = ParametersOf(method, m_TypeArrayClass);
            return !maker.typeArrayArguments.empty();
        }
        return false;
    }

    // Credits a type that arrives where a maker makes it: a class is made, a parameter of the method read
    // hands its type on.
    void Credit(const Value& value, MethodFacts& facts)
    {
        if (value.kind == Value::kType)
            facts.made.insert(value.klass);
        else if (value.kind == Value::kGenericParameter)
            facts.maker.genericParameters.insert(value.index);
        else if (value.kind == Value::kArgument)
            facts.maker.typeArguments.insert(value.index);
        else if (value.kind == Value::kField)
            m_MakerFields.insert(static_cast<uint32_t>(value.index));
    }

    void Call(uint32_t token, bool makesObject, std::vector<Value>& stack, std::vector<std::vector<Value>>& arrays,
              MethodFacts& facts)
    {
        std::vector<Value> instance;
        ScriptingMethodHandle* callee = ResolveCall(m_Image, token, instance);
        MonoMethodSignature* signature = callee ? mono_method_signature(callee) : nullptr;
        if (!signature)
        {
            stack.clear();
            return;
        }
        const bool hasThis = mono_signature_is_instance(signature);
        const size_t count = mono_signature_get_param_count(signature) + (hasThis && !makesObject ? 1 : 0);
        std::vector<Value> arguments(count);
        // IL indices count `this`, which new has not pushed.
        const size_t first = makesObject ? 1 : 0;
        for (size_t i = count; i-- > 0 && !stack.empty();)
        {
            arguments[i] = stack.back();
            stack.pop_back();
        }
        auto argument = [&](int index)
        { return index >= static_cast<int>(first) && index - first < count ? arguments[index - first] : Value(); };
        ScriptingClass* calleeClass = mono_method_get_class(callee);
        const bool ofImage = mono_class_get_image(calleeClass) == m_Image;
        Maker engine;
        const Maker* maker = nullptr;
        if (ofImage)
        {
            const auto found = m_Methods.find(mono_method_get_token(callee));
            if (found != m_Methods.end())
            {
                maker = &found->second.maker;
                const bool isStatic = (mono_method_get_flags(callee, nullptr) & kMethodStatic) != 0;
                if (isStatic || IsPlain(calleeClass))
                    facts.follows.insert(found->first);
                if (isStatic)
                    facts.staticsCalled.insert(calleeClass);
            }
            // The first use of a class runs its static constructor.
            const auto initializer = m_Initializers.find(calleeClass);
            if (initializer != m_Initializers.end())
                facts.follows.insert(initializer->second);
        }
        else if (EngineMaker(callee, engine))
            maker = &engine;
        if (maker)
        {
            for (int index : maker->typeArguments)
                Credit(argument(index), facts);
            for (int index : maker->genericParameters)
                if (index < static_cast<int>(instance.size()))
                    Credit(instance[index], facts);
            for (int index : maker->typeArrayArguments)
            {
                const Value array = argument(index);
                if (array.kind == Value::kTypeArray)
                    for (const Value& element : arrays[array.index])
                        Credit(element, facts);
            }
        }
        if (makesObject)
        {
            // An iterator or a closure the compiler made runs its caller's code: what it makes, the caller makes.
            const auto generated = m_GeneratedMethods.find(calleeClass);
            if (generated != m_GeneratedMethods.end())
                facts.follows.insert(generated->second.begin(), generated->second.end());
            else if (ofImage)
                facts.made.insert(calleeClass);
            stack.push_back(Value());
            return;
        }
        // typeof(X) is the handle of X turned into its Type.
        if (IsClass(calleeClass, "System", "Type") &&
            std::strcmp(mono_method_get_name(callee), "GetTypeFromHandle") == 0)
        {
            stack.push_back(arguments.empty() ? Value() : arguments[0]);
            return;
        }
        if (mono_type_get_type(mono_signature_get_return_type(signature)) != kTypeVoid)
            stack.push_back(Value());
    }

    void ReadBody(MethodFacts& facts);

    ScriptingImage* m_Image;
    ScriptingClass* m_Behaviour;
    ScriptingClass* m_Asset;
    ScriptingClass* m_TypeClass = nullptr;
    ScriptingClass* m_TypeArrayClass = nullptr;
    std::map<uint32_t, MethodFacts> m_Methods; // by method token
    std::map<ScriptingClass*, std::vector<uint32_t>> m_GeneratedMethods;
    std::map<ScriptingClass*, uint32_t> m_Initializers; // static constructors by class
    // Fields of the compiler's iterators and closures whose type a maker makes: a method that stores a
    // type in one (its argument, captured) makes it.
    std::set<uint32_t> m_MakerFields;
    std::set<uint32_t> m_GeneratedFields; // field tokens of the compiler's iterators and closures
};

uint32_t Read32(const unsigned char* at)
{
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

void CodeReader::ReadBody(MethodFacts& facts)
{
    MonoMethodHeader* header = mono_method_get_header(facts.method);
    if (!header)
        return;
    uint32_t size = 0, maxStack = 0;
    const unsigned char* code = mono_method_header_get_code(header, &size, &maxStack);
    const std::set<int> typeParameters = ParametersOf(facts.method, m_TypeClass);
    std::vector<Value> stack;
    std::vector<std::vector<Value>> arrays;
    std::map<int, Value> locals;
    auto pop = [&](size_t count)
    {
        while (count-- > 0 && !stack.empty())
            stack.pop_back();
    };
    auto push = [&](size_t count) { stack.insert(stack.end(), count, Value()); };
    auto loadArgument = [&](int index)
    {
        Value value;
        if (typeParameters.count(index))
        {
            value.kind = Value::kArgument;
            value.index = index;
        }
        stack.push_back(value);
    };
    auto loadLocal = [&](int index)
    {
        const auto found = locals.find(index);
        stack.push_back(found == locals.end() ? Value() : found->second);
    };
    auto storeLocal = [&](int index)
    {
        locals[index] = stack.empty() ? Value() : stack.back();
        pop(1);
    };
    for (uint32_t at = 0; code && at < size && stack.size() <= 4096;)
    {
        const unsigned char op = code[at++];
        auto token = [&]() { return at + 4 <= size ? Read32(code + at) : 0; };
        if (op == 0xFE)
        {
            if (at >= size)
                break;
            const unsigned char second = code[at++];
            switch (second)
            {
            case 0x09: // ldarg
                loadArgument(code[at] | (code[at + 1] << 8));
                at += 2;
                break;
            case 0x0C: // ldloc
                loadLocal(code[at] | (code[at + 1] << 8));
                at += 2;
                break;
            case 0x0E: // stloc
                storeLocal(code[at] | (code[at + 1] << 8));
                at += 2;
                break;
            case 0x0A: // ldarga
            case 0x0D: // ldloca
                push(1);
                at += 2;
                break;
            case 0x0B: // starg
                pop(1);
                at += 2;
                break;
            case 0x01:
            case 0x02:
            case 0x03:
            case 0x04:
            case 0x05: // ceq, cgt, cgt.un, clt, clt.un
                pop(2);
                push(1);
                break;
            case 0x00: // arglist
                push(1);
                break;
            case 0x06: // ldftn
            case 0x1C: // sizeof
                push(1);
                at += 4;
                break;
            case 0x07: // ldvirtftn
                pop(1);
                push(1);
                at += 4;
                break;
            case 0x0F: // localloc
            case 0x1D: // refanytype
                pop(1);
                push(1);
                break;
            case 0x15: // initobj
                pop(1);
                at += 4;
                break;
            case 0x16: // constrained.
                at += 4;
                break;
            case 0x12: // unaligned.
            case 0x19: // no.
                at += 1;
                break;
            case 0x17: // cpblk
            case 0x18: // initblk
                pop(3);
                break;
            case 0x11: // endfilter
            case 0x1A: // rethrow
                stack.clear();
                break;
            default: // volatile., tail., readonly.
                break;
            }
            continue;
        }
        switch (op)
        {
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05: // ldarg.0 to ldarg.3
            loadArgument(op - 0x02);
            break;
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09: // ldloc.0 to ldloc.3
            loadLocal(op - 0x06);
            break;
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D: // stloc.0 to stloc.3
            storeLocal(op - 0x0A);
            break;
        case 0x0E: // ldarg.s
            loadArgument(code[at++]);
            break;
        case 0x11: // ldloc.s
            loadLocal(code[at++]);
            break;
        case 0x13: // stloc.s
            storeLocal(code[at++]);
            break;
        case 0x0F:
        case 0x12: // ldarga.s, ldloca.s
            push(1);
            ++at;
            break;
        case 0x10: // starg.s
            pop(1);
            ++at;
            break;
        case 0x14: // ldnull
        case 0x15:
        case 0x16:
        case 0x17:
        case 0x18:
        case 0x19:
        case 0x1A:
        case 0x1B:
        case 0x1C:
        case 0x1D:
        case 0x1E: // ldc.i4.m1 to ldc.i4.8
            push(1);
            break;
        case 0x1F: // ldc.i4.s
            push(1);
            at += 1;
            break;
        case 0x20:
        case 0x22: // ldc.i4, ldc.r4
        case 0x72: // ldstr
        case 0x7E:
        case 0x7F: // ldsfld, ldsflda
            push(1);
            at += 4;
            break;
        case 0x21:
        case 0x23: // ldc.i8, ldc.r8
            push(1);
            at += 8;
            break;
        case 0x25: // dup
            if (!stack.empty())
                stack.push_back(stack.back());
            break;
        case 0x26: // pop
            pop(1);
            break;
        case 0x28:
        case 0x6F: // call, callvirt
            Call(token(), false, stack, arrays, facts);
            at += 4;
            break;
        case 0x73: // newobj
            Call(token(), true, stack, arrays, facts);
            at += 4;
            break;
        case 0x27:
        case 0x29: // jmp, calli: what they take is not read here
        case 0x2A: // ret
        case 0x7A: // throw
        case 0xDC: // endfinally
            stack.clear();
            at += (op == 0x27 || op == 0x29) ? 4 : 0;
            break;
        case 0x2B:
        case 0xDE: // br.s, leave.s: what follows is reached from elsewhere
            stack.clear();
            at += 1;
            break;
        case 0x38:
        case 0xDD: // br, leave
            stack.clear();
            at += 4;
            break;
        case 0x2C:
        case 0x2D: // brfalse.s, brtrue.s
            pop(1);
            at += 1;
            break;
        case 0x39:
        case 0x3A: // brfalse, brtrue
            pop(1);
            at += 4;
            break;
        case 0x45: // switch
        {
            const uint32_t targets = token();
            pop(1);
            at += 4 + 4 * targets;
            break;
        }
        case 0x7B: // ldfld
        {
            Value value;
            const uint32_t field = token();
            if ((field >> 24) == kFieldTable && m_GeneratedFields.count(field))
            {
                value.kind = Value::kField;
                value.index = static_cast<int>(field);
            }
            pop(1);
            stack.push_back(value);
            at += 4;
            break;
        }
        case 0x7D: // stfld
        {
            if (m_MakerFields.count(token()) && !stack.empty())
                Credit(stack.back(), facts);
            pop(2);
            at += 4;
            break;
        }
        case 0x7C: // ldflda
        case 0x71:
        case 0x74:
        case 0x75:
        case 0x79:
        case 0x8C:
        case 0xA5:
        case 0xC2:
        case 0xC6:
            // ldobj, castclass, isinst, unbox, box, unbox.any, refanyval, mkrefany
            pop(1);
            push(1);
            at += 4;
            break;
        case 0x70:
        case 0x81: // cpobj, stobj
            pop(2);
            at += 4;
            break;
        case 0x80: // stsfld
            pop(1);
            at += 4;
            break;
        case 0x8D: // newarr
        {
            const Value element = TypeTokenValue(m_Image, token());
            pop(1);
            Value array;
            if (element.kind == Value::kType && element.klass == m_TypeClass)
            {
                array.kind = Value::kTypeArray;
                array.index = static_cast<int>(arrays.size());
                arrays.emplace_back();
            }
            stack.push_back(array);
            at += 4;
            break;
        }
        case 0x8F:
        case 0xA3: // ldelema, ldelem
            pop(2);
            push(1);
            at += 4;
            break;
        case 0xA2:
        case 0xA4: // stelem.ref, stelem
        {
            Value stored, array;
            if (!stack.empty())
                stored = stack.back();
            pop(2);
            if (!stack.empty())
                array = stack.back();
            pop(1);
            if (array.kind == Value::kTypeArray)
                arrays[array.index].push_back(stored);
            at += op == 0xA4 ? 4 : 0;
            break;
        }
        case 0xD0: // ldtoken
            stack.push_back(TypeTokenValue(m_Image, token()));
            at += 4;
            break;
        default:
            if (op >= 0x2E && op <= 0x37) // beq.s to blt.un.s
            {
                pop(2);
                at += 1;
            }
            else if (op >= 0x3B && op <= 0x44) // beq to blt.un
            {
                pop(2);
                at += 4;
            }
            else if ((op >= 0x46 && op <= 0x50) || (op >= 0x65 && op <= 0x6E) || op == 0x76 ||
                     (op >= 0x82 && op <= 0x8B) || op == 0x8E || (op >= 0xB3 && op <= 0xBA) || op == 0xC3 ||
                     (op >= 0xD1 && op <= 0xD5) || op == 0xE0)
            {
                // ldind.*, neg, not, conv.*, ldlen, ckfinite
                pop(1);
                push(1);
            }
            else if ((op >= 0x58 && op <= 0x64) || (op >= 0x90 && op <= 0x9A) || (op >= 0xD6 && op <= 0xDB))
            {
                // arithmetic, ldelem.*, the overflow-checked arithmetic
                pop(2);
                push(1);
            }
            else if ((op >= 0x51 && op <= 0x57) || op == 0xDF) // stind.*
                pop(2);
            else if (op >= 0x9B && op <= 0xA1) // stelem.* of values
                pop(3);
            // nop, break and anything unknown leave the stack be
            break;
        }
    }
    mono_metadata_free_mh(header);
}
} // namespace

GameClassCode ReadScriptClassCode(ScriptingImage* image, ScriptingClass* behaviour, ScriptingClass* asset)
{
    GameClassCode code;
    if (image && behaviour && asset)
        CodeReader(image, behaviour, asset).Read(code);
    return code;
}
