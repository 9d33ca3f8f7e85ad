// Support classes native code calls in the engine assembly, as the test fixtures and the sample data
// need them until the engine API has its own.
using System;
using System.Diagnostics;
using System.Text;

namespace NorvoEngine
{
    // Marks the methods that legacy networking may call remotely.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class RPC : Attribute { }

    public sealed partial class StackTraceUtility
    {
        static string projectFolder = "";

        internal static void SetProjectFolder(string folder) { projectFolder = folder; }

        public static string GetProjectFolder() { return projectFolder; }

        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with a non-exception");
            message = exception.GetType().Name + ": " + exception.Message;
            ITracedException traced = exception as ITracedException;
            stackTrace = traced != null ? traced.Trace : FormatFrames(new StackTrace(exception, true));
        }

        internal static string PostprocessStacktrace(string trace, bool stripEngineInternalInformation)
        {
            if (trace.Contains("FAIL_POSTPROCESS"))
                throw new InvalidOperationException("postprocess failure requested");
            return projectFolder.Length > 0 ? trace.Replace(projectFolder, "") : trace;
        }

        static string FormatFrames(StackTrace trace)
        {
            StringBuilder text = new StringBuilder();
            foreach (StackFrame frame in trace.GetFrames() ?? new StackFrame[0])
            {
                var method = frame.GetMethod();
                text.Append(method.DeclaringType.FullName).Append(':').Append(method.Name).Append(" ()");
                string file = frame.GetFileName();
                if (!string.IsNullOrEmpty(file))
                    text.Append(" (at ").Append(file).Append(':').Append(frame.GetFileLineNumber()).Append(')');
                text.Append('\n');
            }
            return text.ToString();
        }
    }

    // Exceptions whose stack-trace text is given, so that the parsing of file and line is exact.
    public interface ITracedException
    {
        string Trace { get; }
    }
}
