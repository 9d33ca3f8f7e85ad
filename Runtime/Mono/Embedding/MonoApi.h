/*
 * Gives C++ code C-linkage access to the runtime, whose handles lead from one to the next: a
 * domain comes from start-up, an image from an assembly, classes from an image, and fields,
 * methods and vtables from a class. Objects, strings and arrays are made in a domain, and native
 * code that keeps one across collections holds it through a GC handle. Start-up has to come first,
 * and a thread the runtime did not create attaches before it touches managed data. Ownership
 * varies by call: some results point into runtime memory, others are copies the caller frees.
 */
#pragma once
// The subset of the embedded Mono runtime's C interface that the engine calls. The runtime's own
// development headers are not part of the packages the build relies on, so the declarations are
// kept here; they follow Mono 6.8's public API (same names and parameters). The runtime's opaque
// handle types are the engine's Scripting* types, so values pass between both without casts.
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// Four bytes wide, while MonoBoolean below is one byte, the size of a managed bool field. Swapping
// them in a signature or a mirrored struct shifts or truncates what the other side reads.
typedef int32_t mono_bool;
typedef uint8_t MonoBoolean;
typedef uint16_t mono_unichar2;

typedef ScriptingDomain MonoDomain;
typedef struct _MonoAssembly MonoAssembly;
typedef ScriptingImage MonoImage;
typedef ScriptingClass MonoClass;
typedef ScriptingType MonoType;
typedef ScriptingMethodHandle MonoMethod;
typedef struct _MonoMethodSignature MonoMethodSignature;
typedef ScriptingField MonoClassField;
typedef ScriptingObject MonoObject;
typedef ScriptingString MonoString;
typedef ScriptingArray MonoArray;
typedef struct _MonoException MonoException;
typedef ScriptingThread MonoThread;
typedef struct _MonoVTable MonoVTable;
typedef struct _MonoCustomAttrInfo MonoCustomAttrInfo;
typedef struct _MonoReflectionType MonoReflectionType;
typedef struct _MonoTableInfo MonoTableInfo;
typedef struct _MonoMethodHeader MonoMethodHeader;

// Crosses into the runtime as a plain integer, so the order is part of the binary interface: OK is
// 0 and IMAGE_INVALID is 3. An entry inserted or moved would make a failed load read as a
// different result.
typedef enum
{
    MONO_IMAGE_OK,
    MONO_IMAGE_ERROR_ERRNO,
    MONO_IMAGE_MISSING_ASSEMBLYREF,
    MONO_IMAGE_IMAGE_INVALID
} MonoImageOpenStatus;

typedef enum
{
    MONO_DEBUG_FORMAT_NONE,
    MONO_DEBUG_FORMAT_MONO,
    MONO_DEBUG_FORMAT_DEBUGGER
} MonoDebugFormat;

typedef mono_bool (*MonoCoreClrPlatformCB)(const char* image_name);

// C linkage keeps the names unmangled, so the linker matches on the name alone. A wrong parameter
// type or count here still builds and links, then corrupts the call at run time.
extern "C"
{
    // Start-up and shutdown
    void mono_set_dirs(const char* assembly_dir, const char* config_dir);
    void mono_set_assemblies_path(const char* path);
    void mono_config_parse(const char* filename);
    void mono_set_defaults(int verbose_level, uint32_t opts);
    uint32_t mono_parse_default_optimizations(const char* p);
    MonoDomain* mono_jit_init_version(const char* root_domain_name, const char* runtime_version);
    int mono_jit_exec(MonoDomain* domain, MonoAssembly* assembly, int argc, char* argv[]);
    void mono_domain_set_config(MonoDomain* domain, const char* base_dir, const char* config_file_name);
    // Answers for the calling thread and is null on one that is not attached.
    // InCompiledManagedCode relies on that: with no domain it treats the fault as native.
    MonoDomain* mono_domain_get(void);
    MonoDomain* mono_get_root_domain(void);
    // The compiled method holding a code address; null outside code the runtime compiled.
    struct _MonoJitInfo* mono_jit_info_table_find(MonoDomain* domain, void* addr);
    MonoAssembly* mono_domain_assembly_open(MonoDomain* domain, const char* name);
    int32_t mono_environment_exitcode_get(void);
    void mono_environment_exitcode_set(int32_t value);
    typedef void (*MonoUnhandledExceptionFunc)(MonoObject* exc, void* user_data);
    void mono_install_unhandled_exception_hook(MonoUnhandledExceptionFunc func, void* user_data);
    void mono_debug_init(MonoDebugFormat format);
    void* mono_debug_open_image_from_memory(MonoImage* image, const uint8_t* raw_contents, int size);
    void mono_security_set_core_clr_platform_callback(MonoCoreClrPlatformCB callback);
    void mono_add_internal_call(const char* name, const void* method);
    // Registers a function as the call above does, but the runtime does not switch the thread's GC
    // state around it. Under cooperative suspension, a long or blocking function registered this
    // way can hold up a collection.
    void mono_dangerous_add_raw_internal_call(const char* name, const void* method);

    // Threads
    MonoThread* mono_thread_current(void);
    MonoThread* mono_thread_attach(MonoDomain* domain);
    void mono_thread_detach(MonoThread* thread);
    void mono_thread_set_main(MonoThread* thread);
    MonoThread* mono_thread_get_main(void);
    void mono_thread_exit(void);
    void mono_thread_manage(void);
    void* mono_threads_enter_gc_unsafe_region_unbalanced(void** stackdata);

    // Images and assemblies
    MonoImage* mono_image_open_from_data_with_name(char* data, uint32_t data_len, mono_bool need_copy,
                                                   MonoImageOpenStatus* status, mono_bool refonly, const char* name);
    // Second step of loading from memory: turns the image opened above into an assembly. If that
    // image was opened with need_copy zero, it reads the caller's buffer directly, so the buffer
    // must outlive the image.
    MonoAssembly* mono_assembly_load_from_full(MonoImage* image, const char* fname, MonoImageOpenStatus* status,
                                               mono_bool refonly);
    MonoAssembly* mono_assembly_load_with_partial_name(const char* name, MonoImageOpenStatus* status);
    void mono_image_close(MonoImage* image);
    MonoImage* mono_assembly_get_image(MonoAssembly* assembly);
    const char* mono_image_get_name(MonoImage* image);
    MonoImage* mono_get_corlib(void);

    // Classes and types
    MonoClass* mono_class_from_name(MonoImage* image, const char* name_space, const char* name);
    MonoClass* mono_object_get_class(MonoObject* obj);
    const char* mono_class_get_name(MonoClass* klass);
    const char* mono_class_get_namespace(MonoClass* klass);
    MonoImage* mono_class_get_image(MonoClass* klass);
    // Null for System.Object, which is what ends the base-class loop in FirstPointerFieldOffset.
    MonoClass* mono_class_get_parent(MonoClass* klass);
    // A class counts as a subclass of itself, so one call covers "is the class or derives from
    // it".
    mono_bool mono_class_is_subclass_of(MonoClass* klass, MonoClass* klassc, mono_bool check_interfaces);
    MonoType* mono_class_get_type(MonoClass* klass);
    uint32_t mono_class_get_flags(MonoClass* klass);
    MonoClass* mono_class_get_element_class(MonoClass* klass);
    // Takes the element class, not the array class: a reference type gives the size of a pointer,
    // a value type its unboxed size. This is the stride mono_array_addr_with_size expects.
    int32_t mono_class_array_element_size(MonoClass* klass);
    MonoClass* mono_array_class_get(MonoClass* element_class, uint32_t rank);
    MonoClass* mono_get_enum_class(void);
    MonoClass* mono_get_string_class(void);
    MonoVTable* mono_class_vtable(MonoDomain* domain, MonoClass* klass);
    MonoReflectionType* mono_type_get_object(MonoDomain* domain, MonoType* type);
    MonoClass* mono_class_get(MonoImage* image, uint32_t type_token);
    mono_bool mono_class_is_valuetype(MonoClass* klass);
    mono_bool mono_class_is_enum(MonoClass* klass);
    int mono_class_get_rank(MonoClass* klass);
    int32_t mono_class_value_size(MonoClass* klass, uint32_t* align);
    MonoClass* mono_class_get_nesting_type(MonoClass* klass);
    mono_bool mono_type_is_byref(MonoType* type);
    mono_bool mono_type_generic_inst_is_valuetype(MonoType* type);
    int mono_image_get_table_rows(MonoImage* image, int table_id);
    const MonoTableInfo* mono_image_get_table_info(MonoImage* image, int table_id);
    // The index counts from 0 while metadata tokens count rows from 1: index 4 of the type
    // definition table (0x02) is token 0x02000005. res needs one slot for each column of the
    // table, and res_size gives that count.
    void mono_metadata_decode_row(const MonoTableInfo* t, int idx, uint32_t* res, int res_size);
    const char* mono_metadata_string_heap(MonoImage* meta, uint32_t table_index);
    // The pointer is to the blob's compressed length, with the content after it, so it cannot be
    // read as a C string.
    const char* mono_metadata_blob_heap(MonoImage* meta, uint32_t table_index);
    MonoClass* mono_class_get_nested_types(MonoClass* klass, void** iter);
    uint32_t mono_class_get_type_token(MonoClass* klass);
    MonoType* mono_reflection_type_get_type(MonoReflectionType* reftype);
    MonoClass* mono_class_from_mono_type(MonoType* type);
    // The result is an ECMA-335 element type code, the number IsPointerSized compares; 0x18, for
    // example, is a native int.
    int mono_type_get_type(MonoType* type);
    // The caller owns the returned text and releases it with mono_free, unlike the names from the
    // class, field and method getters.
    char* mono_type_get_name(MonoType* type);

    // Fields
    MonoClassField* mono_class_get_fields(MonoClass* klass, void** iter);
    // Searches the base classes too and gives null when none has the name; LookUp needs all three
    // of its results non-null before it asks for offsets.
    MonoClassField* mono_class_get_field_from_name(MonoClass* klass, const char* name);
    const char* mono_field_get_name(MonoClassField* field);
    uint32_t mono_class_get_field_token(MonoClassField* field);
    MonoType* mono_field_get_type(MonoClassField* field);
    MonoClass* mono_field_get_parent(MonoClassField* field);
    // Counts from the start of the object, header included, so it can be added straight to an
    // object's address. On a 64-bit host the header takes 16 bytes, so a first field sits at 16.
    // For an unboxed value type the header size has to be subtracted.
    uint32_t mono_field_get_offset(MonoClassField* field);
    // A bit set to be masked, not compared: a public static field has 0x16, and 0x16 & 0x10 is
    // non-zero, so FirstPointerFieldOffset skips it.
    uint32_t mono_field_get_flags(MonoClassField* field);
    // Copies the static's value out of the vtable's static data; the class constructor does not run.
    void mono_field_static_get_value(MonoVTable* vt, MonoClassField* field, void* value);

    // Methods
    MonoMethod* mono_class_get_methods(MonoClass* klass, void** iter);
    // A param_count of -1 accepts any number of parameters. Overloads with the same count are not
    // told apart, so those need a walk over the methods and their signatures.
    MonoMethod* mono_class_get_method_from_name(MonoClass* klass, const char* name, int param_count);
    MonoMethod* mono_get_method(MonoImage* image, uint32_t token, MonoClass* klass);
    uint32_t mono_method_get_token(MonoMethod* method);
    const char* mono_method_get_name(MonoMethod* method);
    MonoClass* mono_method_get_class(MonoMethod* method);
    uint32_t mono_method_get_flags(MonoMethod* method, uint32_t* iflags);
    MonoMethodSignature* mono_method_signature(MonoMethod* method);
    uint32_t mono_signature_get_param_count(MonoMethodSignature* sig);
    MonoType* mono_signature_get_return_type(MonoMethodSignature* sig);
    MonoType* mono_signature_get_params(MonoMethodSignature* sig, void** iter);
    mono_bool mono_signature_is_instance(MonoMethodSignature* sig);
    // Finds the override that the object's own class provides. mono_runtime_invoke runs exactly
    // the method it is given, so a virtual call has to be resolved here first.
    MonoMethod* mono_object_get_virtual_method(MonoObject* obj, MonoMethod* method);
    MonoMethodHeader* mono_method_get_header(MonoMethod* method);
    const unsigned char* mono_method_header_get_code(MonoMethodHeader* header, uint32_t* code_size,
                                                     uint32_t* max_stack);
    // Releases a header from mono_method_get_header; read the code size and stack depth before
    // this call.
    void mono_metadata_free_mh(MonoMethodHeader* header);

    // Custom attributes
    MonoCustomAttrInfo* mono_custom_attrs_from_method(MonoMethod* method);
    MonoCustomAttrInfo* mono_custom_attrs_from_class(MonoClass* klass);
    MonoCustomAttrInfo* mono_custom_attrs_from_field(MonoClass* klass, MonoClassField* field);
    mono_bool mono_custom_attrs_has_attr(MonoCustomAttrInfo* ainfo, MonoClass* attr_klass);
    void mono_custom_attrs_free(MonoCustomAttrInfo* ainfo);

    // Objects, strings, arrays
    MonoObject* mono_object_new(MonoDomain* domain, MonoClass* klass);
    MonoObject* mono_object_new_specific(MonoVTable* vtable);
    MonoObject* mono_value_box(MonoDomain* domain, MonoClass* klass, void* val);
    // Points into the boxed object rather than at a copy, so the address is good only while the
    // object stays alive.
    void* mono_object_unbox(MonoObject* obj);
    MonoString* mono_string_new(MonoDomain* domain, const char* text);
    // The length counts UTF-8 bytes, while mono_string_new_utf16 counts 16-bit units: "é" is 2
    // here and 1 there.
    MonoString* mono_string_new_len(MonoDomain* domain, const char* text, unsigned int length);
    MonoString* mono_string_from_utf16(mono_unichar2* data);
    MonoString* mono_string_new_utf16(MonoDomain* domain, const mono_unichar2* text, int32_t length);
    MonoString* mono_string_new_size(MonoDomain* domain, int32_t length);
    MonoString* mono_string_empty(MonoDomain* domain);
    char* mono_string_to_utf8(MonoString* string_obj);
    mono_unichar2* mono_string_chars(MonoString* s);
    int mono_string_length(MonoString* s);
    void mono_free(void* ptr);
    MonoArray* mono_array_new(MonoDomain* domain, MonoClass* eclass, uintptr_t n);
    // Takes the array class, as mono_array_class_get returns it, where mono_array_new takes the
    // element class. lengths holds one entry per dimension.
    MonoArray* mono_array_new_full(MonoDomain* domain, MonoClass* array_class, uintptr_t* lengths,
                                   intptr_t* lower_bounds);
    uintptr_t mono_array_length(MonoArray* array);
    // Computes the address without a bounds check: size 4 and index 3 give 12 bytes past the first
    // element. A size that differs from the real stride lands inside another element.
    char* mono_array_addr_with_size(MonoArray* array, int size, uintptr_t idx);
    void mono_gc_wbarrier_set_arrayref(MonoArray* arr, void* slot_ptr, MonoObject* value);
    void mono_gc_wbarrier_generic_store(void* ptr, MonoObject* value);

    // The collector of libmonoboehm: collections stay off between the two calls (they nest).
    void GC_disable(void);
    void GC_enable(void);

    // GC handles
    uint32_t mono_gchandle_new(MonoObject* obj, mono_bool pinned);
    MonoObject* mono_gchandle_get_target(uint32_t gchandle);
    // The number may be handed out again afterwards, so a holder clears its slot at once, as
    // GetOrCreateHandleWrapper does; a stale one could name someone else's object.
    void mono_gchandle_free(uint32_t gchandle);

    // Invocation and exceptions
    MonoObject* mono_runtime_invoke(MonoMethod* method, void* obj, void** params, MonoObject** exc);
    // The thunk is called with the arguments directly, plus a final exception out-pointer that the
    // caller must check after each call.
    void* mono_method_get_unmanaged_thunk(MonoMethod* method);
    MonoObject* mono_runtime_invoke_array(MonoMethod* method, void* obj, MonoArray* params, MonoObject** exc);
    MonoException* mono_exception_from_name_msg(MonoImage* image, const char* name_space, const char* name,
                                                const char* msg);
    // Does not unwind native code: the exception is raised once the internal call returns to
    // managed code, so the caller still has to return. With overwrite zero, an exception already
    // pending is kept.
    mono_bool mono_runtime_set_pending_exception(MonoException* exc, mono_bool overwrite);
}
