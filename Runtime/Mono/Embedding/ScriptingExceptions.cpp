/*
 * Turns native errors into pending managed exceptions, and managed exceptions back into text for
 * the log. The variadic raise functions all end in RaiseFromImage, which formats the message,
 * picks the exception class and hands the object to the runtime; control then comes back to the
 * C++ caller, which has to return by itself. In the other direction, ExtractExceptionInfo lets a
 * managed helper split an exception into message and stack trace, and ExtractFileAndLine picks a
 * source position from the processed trace. LogException builds on that second path, and
 * RunDefaultConstructorLogged uses it for constructors that throw.
 */
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const size_t kExceptionMessageBufferSize = 5120;

// Makes the exception pending on the current internal call; the runtime throws it when the call
// returns to managed code, so no C++ frame is unwound by the runtime.
void RaiseFromImage(MonoImage* image, const char* nameSpace, const char* className, const char* format, va_list args)
{
    char message[kExceptionMessageBufferSize];
    // Text beyond 5119 characters is cut off, since vsnprintf keeps the last byte for the
    // terminator. The message is built before the class lookup, so the fallback below still
    // carries it.
    vsnprintf(message, sizeof(message), format, args);

    // A missing image or class must not lose the error. If the engine image is not loaded,
    // RaiseNorvoException arrives here with a null image: the log names [(not
    // loaded)]NorvoEngine.NorvoException and managed code receives a System.Exception with the
    // same message.
    if (!image || !mono_class_from_name(image, nameSpace, className))
    {
        NORVO_ERROR(Format("Unable to find type [%s]%s.%s", image ? mono_image_get_name(image) : "(not loaded)",
                           nameSpace, className));
        image = mono_get_corlib();
        nameSpace = "System";
        className = "Exception";
    }
    MonoException* exception = mono_exception_from_name_msg(image, nameSpace, className, message);
    // The second argument lets this exception replace one that is already pending, so the last
    // raise before the return to managed code wins.
    mono_runtime_set_pending_exception(exception, 1);
}

void RaiseFromCorlib(const char* nameSpace, const char* className, const char* format, va_list args)
{
    RaiseFromImage(mono_get_corlib(), nameSpace, className, format, args);
}

// Reads the file part of a frame that starts at fileStart and reports through colon where the line
// number's separator is. For "C:\a\b.cs:12)" the search starts after the drive colon, colon ends
// up 9 past fileStart and the result is "C:/a/b.cs". Without a separator, colon is npos and the
// result is empty, so callers test colon before they read a line number.
std::string FrameFile(const std::string& trace, size_t fileStart, size_t& colon)
{
    // A drive letter's colon is part of the file, not the line separator.
    size_t searchFrom = fileStart;
    if (trace.size() > fileStart + 1 && trace[fileStart + 1] == ':')
        searchFrom = fileStart + 2;
    colon = trace.find(':', searchFrom);
    if (colon == std::string::npos)
        return std::string();
    std::string file = trace.substr(fileStart, colon - fileStart);
    for (char& c : file)
        if (c == '\\')
            c = '/';
    return file;
}

bool IsDrivePath(const std::string& file)
{
    return file.size() > 1 && file[1] == ':';
}
} // namespace

namespace Scripting
{
void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib(nameSpace, className, format, args);
    // Reached even though an exception was raised, because the helper records it and returns
    // normally.
    va_end(args);
}

void RaiseSystemException(const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib("System", className, format, args);
    va_end(args);
}

void RaiseNullException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib("System", "NullReferenceException", format, args);
    va_end(args);
}

void RaiseArgumentException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib("System", "ArgumentException", format, args);
    va_end(args);
}

void RaiseOutOfRangeException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib("System", "IndexOutOfRangeException", format, args);
    va_end(args);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromCorlib("System.Security", "SecurityException", format, args);
    va_end(args);
}

void RaiseNorvoException(const char* format, ...)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    va_list args;
    va_start(args, format);
    RaiseFromImage(assemblies ? assemblies->GetEngineImage() : nullptr, "NorvoEngine", "NorvoException", format, args);
    va_end(args);
}

// The object is not looked at; it does not appear in the message.
void RaiseNullExceptionForObject(ScriptingObject*)
{
    RaiseNullException("%s", "");
}

// Managed code sees a NullReferenceException here, not an ArgumentNullException, so a catch block
// for argument errors does not match it.
void RaiseNullArgument()
{
    RaiseNullException("(null)");
}

// Finds the constructor by walking the methods the object's own class declares. If none takes zero
// parameters, nothing runs and *exception stays null, which looks the same as success to the
// caller. The object must not be null; RunDefaultConstructorLogged filters that case.
void RunDefaultConstructor(ScriptingObject* object, ScriptingObject** exception)
{
    *exception = nullptr;
    // Checked first: an unattached thread may not touch the runtime at all, not even its metadata.
    if (!IsCurrentThreadAttached())
    {
        ReportThreadNotAttached();
        return;
    }
    MonoClass* klass = mono_object_get_class(object);
    void* iter = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iter))
    {
        MonoMethodSignature* signature = mono_method_signature(method);
        if (!signature)
        {
            NORVO_ERROR(Format("Error looking up signature for method %s.%s", mono_class_get_name(klass),
                               mono_method_get_name(method)));
            continue;
        }
        // The exact name also keeps out the static constructor, which is called ".cctor" and has
        // no parameters either.
        if (mono_signature_get_param_count(signature) != 0 || std::strcmp(mono_method_get_name(method), ".ctor") != 0)
            continue;
        mono_runtime_invoke(method, object, nullptr, exception);
        return;
    }
}

void RunDefaultConstructorLogged(ScriptingObject* object)
{
    if (!object)
        return;
    ScriptingObject* exception = nullptr;
    RunDefaultConstructor(object, &exception);
    if (exception)
        LogException(exception, 0, "");
}

// Takes the first frame's position, unless that is a drive path outside baseFolder; then the first
// later frame without a drive letter is preferred. With baseFolder "D:/proj", the frames "(at
// C:/build/Foo.cs:12)" and "(at Assets/Bar.cs:34)" give Assets/Bar.cs and 34. If no later frame
// qualifies, Foo.cs and 12 stay. A trace without a marker gives an empty file and line -1.
void ExtractFileAndLine(const std::string& trace, const std::string& baseFolder, std::string& file, int& line)
{
    static const char kFrameMarker[] = "(at ";
    const size_t markerLength = sizeof(kFrameMarker) - 1;
    file.clear();
    line = -1;

    size_t at = trace.find(kFrameMarker);
    if (at == std::string::npos)
        return;
    size_t colon = 0;
    file = FrameFile(trace, at + markerLength, colon);
    if (colon == std::string::npos)
        return;
    // atoi stops at the closing parenthesis, so the rest of the trace does not disturb the number.
    line = std::atoi(trace.c_str() + colon + 1);

    bool underBaseFolder = !baseFolder.empty() && file.compare(0, baseFolder.size(), baseFolder) == 0;
    if (underBaseFolder || !IsDrivePath(file))
        return;
    for (at = trace.find(kFrameMarker, at + markerLength); at != std::string::npos;
         at = trace.find(kFrameMarker, at + markerLength))
    {
        std::string candidate = FrameFile(trace, at + markerLength, colon);
        // The colon test is needed as well: a malformed frame gives an empty name, which would
        // pass as a path without a drive.
        if (colon != std::string::npos && !IsDrivePath(candidate))
        {
            file = candidate;
            line = std::atoi(trace.c_str() + colon + 1);
            return;
        }
    }
}

// Fills info only when the managed helper can be called and does not throw itself; on the early
// returns info keeps what the caller put there.
void ExtractExceptionInfo(ScriptingObject* exception, ScriptingExceptionInfo& info)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    if (!assemblies)
        return;
    const ScriptingMethod& extract = assemblies->GetWellKnown().StackTraceUtility_ExtractStringFromExceptionInternal;
    if (extract.IsNull())
        return;

    MonoString* message = nullptr;
    MonoString* stackTrace = nullptr;
    // The exception is passed as the object itself, the two strings as addresses of local
    // references that the managed method writes to.
    void* arguments[3] = {exception, &message, &stackTrace};
    MonoObject* nested = nullptr;
    mono_runtime_invoke(extract.method, nullptr, arguments, &nested);
    if (nested)
    {
        // Reported as plain text. Going through LogException would call this function again for
        // the nested exception and could repeat without end.
        NORVO_ERROR(std::string("Couldn't extract exception string from exception (another exception of class '") +
                    mono_class_get_name(mono_object_get_class(nested)) +
                    "' was thrown while processing the stack trace)");
        return;
    }

    info.message = ManagedStringToStdString(message);
    info.rawStackTrace = ManagedStringToStdString(stackTrace);
    info.processedStackTrace.clear();
    // Reset here because the block below is skipped for an empty trace, and a reused info would
    // otherwise keep an old position.
    info.file.clear();
    info.line = -1;
    if (!info.rawStackTrace.empty())
    {
        PostprocessStacktrace(info.rawStackTrace.c_str(), info.processedStackTrace);
        ExtractFileAndLine(info.processedStackTrace, GetBasePath(), info.file, info.line);
    }
    info.unused = 0;
}

void FormatUnsupportedEnumMessage(std::string& out, ScriptingField* field)
{
    char* typeName = mono_type_get_name(mono_field_get_type(field));
    out = Format("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName ? typeName : "",
                 mono_field_get_name(field), mono_class_get_name(mono_field_get_parent(field)));
    // The type name is a copy allocated by the runtime and belongs to the caller; the field and
    // class names belong to the metadata and must not be freed.
    mono_free(typeName);
}
} // namespace Scripting
