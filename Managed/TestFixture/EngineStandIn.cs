// A minimal stand-in for the engine assembly, used by the native tests of the scripting bridge:
// the engine's Object layout, its exception class and the support methods native code calls.
using System;
using System.Diagnostics;
using System.Runtime.InteropServices;
using System.Text;

namespace NorvoEngine
{
    public class NorvoException : Exception
    {
        public NorvoException() { }
        public NorvoException(string message) : base(message) { }
    }

    [StructLayout(LayoutKind.Sequential)]
    public class Object
    {
        internal int m_InstanceID;
        internal IntPtr m_CachedPtr;

        public int GetInstanceID() { return m_InstanceID; }
    }

    public class Component : Object { }
    public class Behaviour : Component { }
    public class MonoBehaviour : Behaviour { }
    public class Transform : Component { }
    public class GameObject : Object { }

    // Marks the methods that legacy networking may call remotely.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class RPC : Attribute { }

    public sealed class UnhandledExceptionHandler
    {
        static int registrations;

        public static int Registrations() { return registrations; }

        static void RegisterUECatcher() { registrations++; }
    }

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
