// Turns managed call stacks and exception chains into the text the log shows beside a message. The
// native scripting layer finds ExtractStackTrace, ExtractStringFromExceptionInternal,
// PostprocessStacktrace and SetProjectFolder by name when the runtime starts.
using System;
using System.Diagnostics;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;

namespace NorvoEngine
{
    public sealed class StackTraceUtility
    {
        // Cut from the front of file names; set as given by the native side, never normalised.
        static string projectFolderPrefix = "";

        const string LineSeparator = "\n";
        const string FilePartOpening = " (at ";
        const string RethrowPrefix = "Rethrow as ";
        // Type-name prefixes of frames that are not the user's code, tested in this order.
        static readonly string[] FrameworkPrefixes = { "NorvoEngine.Debug:",
                                                       "NorvoEngine.StackTraceUtility:",
                                                       "NorvoEngine.UnhandledExceptionHandler:",
                                                       "NorvoEngine.GUIUtility:EndGUIFromException",
                                                       "System.",
                                                       "Mono." };

        // What the runtime's own exception stack texts carry (Mono: "  at Type.Method () [0x0001b] in
        // /path/File.cs:12"), and which of those lines are the runtime's and not the user's.
        const string SeparatorLineMarker = "---";
        const string InvokerFrameMarker = "at (wrapper runtime-invoke)";
        const string NativeWrapperMarker = "(wrapper managed-to-native)";
        const string DelegateWrapperMarker = "(wrapper delegate-invoke)";
        const string RemotingWrapperMarker = "(wrapper remoting-invoke";
        const string OffsetOpening = "[";
        const string OffsetClosing = "]";
        const string OffsetMarker = "[0x";
        const string FramePrefix = "at ";
        const string UnknownFileText = "  in <filename unknown>:0";
        const string FileMarker = "  in ";

        StackTraceUtility() { }

        internal static void SetProjectFolder(string folder) { projectFolderPrefix = folder; }

        // Not inlined: the frame it skips is its own.
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static string ExtractStackTrace()
        {
            return FormatStackFrames(new StackTrace(1, true));
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackText)
        {
            if (exceptionObject == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");

            string topTrace = exception.StackTrace;
            StringBuilder builder = new StringBuilder(topTrace == null ? 512 : topTrace.Length * 2);
            message = "";
            string trace = "";
            for (; exception != null; exception = exception.InnerException)
            {
                // Inner stack texts come first: they are where the fault began.
                if (string.IsNullOrEmpty(trace))
                    trace = exception.StackTrace;
                else
                    trace = exception.StackTrace + LineSeparator + trace;

                string header = exception.GetType().Name;
                string text = exception.Message ?? "";
                if (text.Trim().Length != 0)
                    header = header + ": " + text;
                message = header;
                if (exception.InnerException != null)
                    trace = RethrowPrefix + header + LineSeparator + trace;
            }
            builder.Append(trace + LineSeparator);
            builder.Append(FormatStackFrames(new StackTrace(1, true)));
            stackText = builder.ToString();
        }

        public static string ComposeExceptionText(object exception)
        {
            string message = "", stackText = "";
            ExtractStringFromExceptionInternal(exception, out message, out stackText);
            return message + LineSeparator + stackText;
        }

        internal static string PostprocessStacktrace(string text, bool strip)
        {
            if (text == null)
                return "";
            string[] lines = text.Split('\n');
            StringBuilder builder = new StringBuilder(text.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith(SeparatorLineMarker, StringComparison.Ordinal))
                    continue;
                if (strip && line.StartsWith(InvokerFrameMarker, StringComparison.Ordinal))
                    break;
                if (strip && i < lines.Length - 1 && IsFrameworkFrameLine(line))
                {
                    if (IsFrameworkFrameLine(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(FilePartOpening, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                if (line.IndexOf(NativeWrapperMarker, StringComparison.Ordinal) != -1 ||
                    line.IndexOf(DelegateWrapperMarker, StringComparison.Ordinal) != -1 ||
                    line.IndexOf(RemotingWrapperMarker, StringComparison.Ordinal) != -1)
                    continue;
                if (strip && line.StartsWith(OffsetOpening, StringComparison.Ordinal) &&
                    line.EndsWith(OffsetClosing, StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(FramePrefix, StringComparison.Ordinal))
                    line = line.Remove(0, FramePrefix.Length);

                int offset = line.IndexOf(OffsetMarker, StringComparison.Ordinal);
                if (offset != -1)
                {
                    int closing = line.IndexOf(OffsetClosing, offset, StringComparison.Ordinal);
                    if (closing > offset)
                        line = line.Remove(offset, closing - offset + 1);
                }
                line = line.Replace(UnknownFileText, "");
                // An empty prefix would make the runtime's replacement raise on every call.
                if (!string.IsNullOrEmpty(projectFolderPrefix))
                    line = line.Replace(projectFolderPrefix, "");
                line = line.Replace('\\', '/');

                int file = line.LastIndexOf(FileMarker, StringComparison.Ordinal);
                if (file != -1)
                {
                    line = line.Remove(file, FileMarker.Length);
                    line = line.Insert(file, FilePartOpening);
                    line = line + ")";
                }
                builder.Append(line).Append(LineSeparator);
            }
            return builder.ToString();
        }

        internal static bool IsFrameworkFrameLine(object line)
        {
            string text = (string)line;
            foreach (string prefix in FrameworkPrefixes)
                if (text.StartsWith(prefix, StringComparison.Ordinal))
                    return true;
            return false;
        }

        internal static string FormatStackFrames(StackTrace stackTrace)
        {
            StringBuilder builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;
                if (!string.IsNullOrEmpty(type.Namespace))
                    builder.Append(type.Namespace).Append('.');
                builder.Append(type.Name).Append(':').Append(method.Name).Append('(');
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p > 0)
                        builder.Append(", ");
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(')');

                string fileName = frame.GetFileName();
                if (fileName != null && !IsLoggingClass(type))
                {
                    builder.Append(FilePartOpening);
                    if (projectFolderPrefix != null && fileName.StartsWith(projectFolderPrefix, StringComparison.Ordinal))
                        fileName = fileName.Substring(projectFolderPrefix.Length);
                    builder.Append(fileName).Append(':').Append(frame.GetFileLineNumber()).Append(')');
                }
                builder.Append(LineSeparator);
            }
            return builder.ToString();
        }

        static bool IsLoggingClass(Type type)
        {
            return type.Name == "Debug" && type.Namespace == "NorvoEngine";
        }
    }
}
