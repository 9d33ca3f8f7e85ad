#include "Runtime/Mono/Embedding/LivenessWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// ECMA-335 element types, field and type attributes, metadata tables.
enum : int
{
    kLivenessElementValueType = 0x11,
    kLivenessElementClass = 0x12,
    kLivenessElementArray = 0x14,
    kLivenessElementGenericInst = 0x15,
    kLivenessElementObject = 0x1c,
    kLivenessElementSzArray = 0x1d,
};
enum : uint32_t
{
    kLivenessFieldStatic = 0x10,
    kLivenessFieldLiteral = 0x40,
    kLivenessTypeInterface = 0x20,
};
const int kLivenessTypeDefTable = 2;
const int kLivenessNestedClassTable = 0x29;
// Columns of a nested-class row.
const int kLivenessNestedClassColumns = 2;
const int kLivenessNestedClassNested = 0;
const int kLivenessNestedClassEnclosing = 1;
const uint32_t kLivenessTypeDefToken = 0x02000000;

} // namespace

namespace LivenessWalkTypes
{
// What the walk needs of one class, worked out once per walk.
struct ClassLayout
{
    // Offsets of the reference slots of an instance, header included, value-type fields flattened.
    std::vector<int> referenceOffsets;
    // Arrays: the element class is a value type (else each element is a reference) and its size.
    bool isArray = false;
    bool valueTypeElements = false;
    int elementSize = 0;
    // Reference slots of one value-type element, counted from the element's start.
    std::vector<int> elementOffsets;
    bool holdsReferences = false;
    bool matchesFilter = false;
};

// A work-stack entry: an object to trace, or the rest of an array from an element on.
struct WorkItem
{
    MonoObject* object;
    uintptr_t nextElement;
};
} // namespace LivenessWalkTypes

using LivenessWalkTypes::ClassLayout;
using LivenessWalkTypes::WorkItem;

// Which classes of an image the runtime may be asked for the nested classes of. Asking makes every
// nested class, and the runtime follows each one's enclosing chain as it does: metadata damaged so that
// a class is nested twice, outside the image or in a loop sends it into endless recursion.
class LivenessNesting
{
  public:
    explicit LivenessNesting(MonoImage* image);
    bool MayListNested(MonoClass* klass) const;

  private:
    std::vector<uint8_t> m_Listable; // by type definition row, from 1
};

struct LivenessWalk::State
{
    MonoClass* filter = nullptr;
    Callback callback = nullptr;
    void* userData = nullptr;
    int headerSize = 0;
    size_t firstUnreported = 0;
    std::vector<MonoObject*> visited;
    std::unordered_set<MonoObject*> visitedSet;
    std::vector<WorkItem> stack;
    std::unordered_map<MonoClass*, ClassLayout> layouts;

    const ClassLayout& Layout(MonoClass* klass);
    void AddFieldOffsets(MonoClass* klass, int base, std::vector<int>& offsets);
    void Visit(MonoObject* object);
    void WalkClassStatics(MonoDomain* domain, MonoClass* klass, const LivenessNesting& nesting,
                          std::vector<char>& value);
    void Drain();
    void Report();
};

namespace
{
// The class of a field that is stored inline (a value type other than an enum), or null.
MonoClass* LivenessEmbeddedValueClass(MonoType* type)
{
    const int kind = mono_type_get_type(type);
    if (kind != kLivenessElementValueType &&
        !(kind == kLivenessElementGenericInst && mono_type_generic_inst_is_valuetype(type)))
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(type);
    return klass && !mono_class_is_enum(klass) ? klass : nullptr;
}

// A reference the walk follows; strings hold nothing and are left out.
bool LivenessIsTracedReference(MonoType* type)
{
    switch (mono_type_get_type(type))
    {
    case kLivenessElementClass:
    case kLivenessElementObject:
    case kLivenessElementArray:
    case kLivenessElementSzArray:
        return true;
    case kLivenessElementGenericInst:
        return !mono_type_generic_inst_is_valuetype(type);
    default:
        return false;
    }
}

// Open generic definitions (or classes nested in one) have no statics of their own to read.
bool LivenessIsGenericDefinition(MonoClass* klass)
{
    for (; klass; klass = mono_class_get_nesting_type(klass))
        if (std::strchr(mono_class_get_name(klass), '`'))
            return true;
    return false;
}

MonoObject* LivenessReadReference(const char* address)
{
    MonoObject* object;
    std::memcpy(&object, address, sizeof(object));
    return object;
}

// The object header's size, from the first field of a boxed Int32 (offsets count the header).
int LivenessObjectHeaderSize()
{
    MonoClass* int32 = mono_class_from_name(mono_get_corlib(), "System", "Int32");
    void* iterator = nullptr;
    while (MonoClassField* field = int32 ? mono_class_get_fields(int32, &iterator) : nullptr)
        if (!(mono_field_get_flags(field) & kLivenessFieldStatic))
            return static_cast<int>(mono_field_get_offset(field));
    return static_cast<int>(2 * sizeof(void*));
}
} // namespace

void LivenessWalk::State::AddFieldOffsets(MonoClass* klass, int base, std::vector<int>& offsets)
{
    for (MonoClass* level = klass; level; level = mono_class_get_parent(level))
    {
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(level, &iterator))
        {
            if (mono_field_get_flags(field) & (kLivenessFieldStatic | kLivenessFieldLiteral))
                continue;
            MonoType* type = mono_field_get_type(field);
            if (mono_type_is_byref(type))
                continue;
            const int offset = base + static_cast<int>(mono_field_get_offset(field));
            if (MonoClass* value = LivenessEmbeddedValueClass(type))
            {
                // The value's own offsets count its header, which an inline value does not have.
                for (int inner : Layout(value).referenceOffsets)
                    offsets.push_back(offset + inner - headerSize);
            }
            else if (LivenessIsTracedReference(type))
                offsets.push_back(offset);
        }
    }
}

const ClassLayout& LivenessWalk::State::Layout(MonoClass* klass)
{
    std::unordered_map<MonoClass*, ClassLayout>::iterator found = layouts.find(klass);
    if (found != layouts.end())
        return found->second;
    ClassLayout layout;
    if (mono_class_get_rank(klass) > 0)
    {
        layout.isArray = true;
        MonoClass* element = mono_class_get_element_class(klass);
        layout.valueTypeElements = mono_class_is_valuetype(element) != 0;
        layout.elementSize = mono_class_array_element_size(element);
        if (layout.valueTypeElements)
        {
            for (int inner : Layout(element).referenceOffsets)
                layout.elementOffsets.push_back(inner - headerSize);
        }
        layout.holdsReferences = !layout.valueTypeElements || !layout.elementOffsets.empty();
    }
    else
    {
        AddFieldOffsets(klass, 0, layout.referenceOffsets);
        layout.holdsReferences = !layout.referenceOffsets.empty();
    }
    layout.matchesFilter = !filter || mono_class_is_subclass_of(klass, filter, false);
    return layouts.emplace(klass, std::move(layout)).first->second;
}

void LivenessWalk::State::Visit(MonoObject* object)
{
    if (!object || visitedSet.count(object))
        return;
    const ClassLayout& layout = Layout(mono_object_get_class(object));
    if (!layout.holdsReferences && !layout.matchesFilter)
        return;
    visitedSet.insert(object);
    visited.push_back(object);
    if (layout.holdsReferences)
        stack.push_back(WorkItem{object, 0});
}

// No recursion per reference. A large array is taken 64 elements at a time: the rest goes back on the
// stack under what those elements pushed, so their objects are traced before the next 64 and the stack
// stays short.
void LivenessWalk::State::Drain()
{
    while (!stack.empty())
    {
        const WorkItem item = stack.back();
        stack.pop_back();
        const ClassLayout& layout = Layout(mono_object_get_class(item.object));
        if (!layout.isArray)
        {
            const char* base = reinterpret_cast<const char*>(item.object);
            for (int offset : layout.referenceOffsets)
                Visit(LivenessReadReference(base + offset));
            continue;
        }
        MonoArray* array = reinterpret_cast<MonoArray*>(item.object);
        const uintptr_t length = mono_array_length(array);
        const uintptr_t end = std::min<uintptr_t>(length, item.nextElement + kBatchSize);
        if (end < length)
            stack.push_back(WorkItem{item.object, end});
        for (uintptr_t i = item.nextElement; i < end; ++i)
        {
            const char* element = mono_array_addr_with_size(array, layout.elementSize, i);
            if (!layout.valueTypeElements)
            {
                Visit(LivenessReadReference(element));
                continue;
            }
            for (int offset : layout.elementOffsets)
                Visit(LivenessReadReference(element + offset));
        }
    }
}

void LivenessWalk::State::Report()
{
    MonoObject* batch[kBatchSize];
    int count = 0;
    for (size_t i = firstUnreported; i < visited.size(); ++i)
    {
        if (!Layout(mono_object_get_class(visited[i])).matchesFilter)
            continue;
        batch[count++] = visited[i];
        if (count == kBatchSize)
        {
            callback(batch, count, userData);
            count = 0;
        }
    }
    if (count)
        callback(batch, count, userData);
    firstUnreported = visited.size();
}

LivenessWalk* LivenessWalk::Begin(ScriptingClass* filter, int capacity, Callback callback, void* userData)
{
    LivenessWalk* walk = new LivenessWalk;
    walk->m_State = new State;
    State& state = *walk->m_State;
    state.filter = filter;
    state.callback = callback;
    state.userData = userData;
    state.headerSize = LivenessObjectHeaderSize();
    const size_t reserve = static_cast<size_t>(std::max(capacity, 1000));
    state.visited.reserve(4 * reserve);
    state.visitedSet.reserve(4 * reserve);
    state.stack.reserve(reserve);
    GC_disable();
    return walk;
}

LivenessNesting::LivenessNesting(MonoImage* image)
{
    const uint32_t rows = static_cast<uint32_t>(std::max(mono_image_get_table_rows(image, kLivenessTypeDefTable), 0));
    const int nestedCount = mono_image_get_table_rows(image, kLivenessNestedClassTable);
    const MonoTableInfo* nestedTable = mono_image_get_table_info(image, kLivenessNestedClassTable);
    std::vector<uint32_t> enclosing(rows + 1, 0);
    std::vector<uint8_t> damaged(rows + 1, 0);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (int row = 0; row < nestedCount; ++row)
    {
        uint32_t columns[kLivenessNestedClassColumns];
        mono_metadata_decode_row(nestedTable, row, columns, kLivenessNestedClassColumns);
        const uint32_t nested = columns[kLivenessNestedClassNested], outer = columns[kLivenessNestedClassEnclosing];
        pairs.emplace_back(nested, outer);
        if (nested == 0 || nested > rows)
            continue; // the runtime reports such a row as an error and goes on
        if (outer == 0 || outer > rows || enclosing[nested])
            damaged[nested] = 1;
        else
            enclosing[nested] = outer;
    }
    // Sound: the enclosing chain ends at a top-level class without a damaged row or a loop.
    enum : uint8_t
    {
        kUnknown,
        kOnPath,
        kSound,
        kUnsound
    };
    std::vector<uint8_t> chain(rows + 1, kUnknown);
    std::vector<uint32_t> path;
    for (uint32_t start = 1; start <= rows; ++start)
    {
        path.clear();
        uint32_t at = start;
        uint8_t result = kSound;
        while (at && chain[at] == kUnknown)
        {
            chain[at] = kOnPath;
            path.push_back(at);
            if (damaged[at])
            {
                result = kUnsound;
                break;
            }
            at = enclosing[at];
        }
        if (result == kSound && at)
            result = chain[at] == kOnPath ? uint8_t(kUnsound) : chain[at];
        for (uint32_t row : path)
            chain[row] = result;
    }
    m_Listable.assign(rows + 1, 0);
    for (uint32_t row = 1; row <= rows; ++row)
        m_Listable[row] = chain[row] == kSound;
    for (const auto& pair : pairs)
        if (pair.second >= 1 && pair.second <= rows && pair.first >= 1 && pair.first <= rows &&
            chain[pair.first] != kSound)
            m_Listable[pair.second] = 0;
}

bool LivenessNesting::MayListNested(MonoClass* klass) const
{
    const uint32_t token = mono_class_get_type_token(klass);
    const uint32_t row = token & 0x00FFFFFF;
    return (token & 0xFF000000) == kLivenessTypeDefToken && row >= 1 && row < m_Listable.size() && m_Listable[row];
}

// Visits what the statics of a class and of the classes nested in it hold.
void LivenessWalk::State::WalkClassStatics(MonoDomain* domain, MonoClass* klass, const LivenessNesting& nesting,
                                           std::vector<char>& value)
{
    void* nestedIterator = nullptr;
    if (nesting.MayListNested(klass))
        while (MonoClass* nested = mono_class_get_nested_types(klass, &nestedIterator))
            WalkClassStatics(domain, nested, nesting, value);
    if ((mono_class_get_flags(klass) & kLivenessTypeInterface) || LivenessIsGenericDefinition(klass))
        return;
    MonoVTable* vtable = nullptr;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        const uint32_t flags = mono_field_get_flags(field);
        if (!(flags & kLivenessFieldStatic) || (flags & kLivenessFieldLiteral) ||
            mono_field_get_offset(field) == uint32_t(-1))
            continue;
        MonoType* type = mono_field_get_type(field);
        MonoClass* embedded = LivenessEmbeddedValueClass(type);
        if (embedded ? Layout(embedded).referenceOffsets.empty() : !LivenessIsTracedReference(type))
            continue;
        // Made only for classes with a static that can hold a reference; no constructor runs.
        if (!vtable && !(vtable = mono_class_vtable(domain, klass)))
            break;
        if (!embedded)
        {
            MonoObject* object = nullptr;
            mono_field_static_get_value(vtable, field, &object);
            Visit(object);
            continue;
        }
        const std::vector<int>& offsets = Layout(embedded).referenceOffsets;
        value.assign(static_cast<size_t>(mono_class_value_size(embedded, nullptr)), 0);
        mono_field_static_get_value(vtable, field, value.data());
        for (int offset : offsets)
            Visit(LivenessReadReference(value.data() + offset - headerSize));
    }
}

void LivenessWalk::WalkStatics(LivenessWalk* walk, const std::vector<ScriptingImage*>& images)
{
    State& state = *walk->m_State;
    state.firstUnreported = state.visited.size();
    state.stack.clear();
    MonoDomain* domain = mono_domain_get();
    MonoImage* corlib = mono_get_corlib();
    std::vector<char> value;
    for (MonoImage* image : images)
    {
        if (!image || image == corlib)
            continue;
        const LivenessNesting nesting(image);
        for (MonoClass* klass : Scripting::GetTopLevelClasses(image))
            state.WalkClassStatics(domain, klass, nesting, value);
    }
    state.Drain();
    state.Report();
}

void LivenessWalk::WalkFromRoot(ScriptingObject* root, LivenessWalk* walk)
{
    State& state = *walk->m_State;
    state.firstUnreported = state.visited.size();
    state.stack.clear();
    if (root)
        state.stack.push_back(WorkItem{root, 0});
    state.Drain();
    state.Report();
}

void LivenessWalk::End(LivenessWalk* walk)
{
    if (!walk)
        return;
    GC_enable();
    delete walk->m_State;
    delete walk;
}
