// Script log records, which end in the engine log with the context object's instance id.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Debug
    {
        const string kNullMessage = "Null";
        const int kLog = 0, kWarning = 1, kError = 2;

        public static void Log(object message) { Internal_Log(kLog, message != null ? message.ToString() : kNullMessage, null); }
        public static void Log(object message, Object context) { Internal_Log(kLog, message.ToString(), context); }
        public static void LogError(object message) { Internal_Log(kError, message != null ? message.ToString() : kNullMessage, null); }
        public static void LogError(object message, Object context) { Internal_Log(kError, message.ToString(), context); }
        public static void LogWarning(object message) { Internal_Log(kWarning, message.ToString(), null); }
        public static void LogWarning(object message, Object context) { Internal_Log(kWarning, message.ToString(), context); }
        public static void LogException(Exception exception) { Internal_LogException(exception, null); }
        public static void LogException(Exception exception, Object context) { Internal_LogException(exception, context); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Log(int level, string message, Object context);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_LogException(Exception exception, Object context);

        public static void DrawLine(Vector3 start, Vector3 end) { DrawLine(start, end, Color.white, 0.0f, true); }
        public static void DrawLine(Vector3 start, Vector3 end, Color color) { DrawLine(start, end, color, 0.0f, true); }
        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration) { DrawLine(start, end, color, duration, true); }
        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration, depthTest);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_DrawLine(ref Vector3 start, ref Vector3 end, ref Color color, float duration, bool depthTest);

        public static void DrawRay(Vector3 start, Vector3 dir) { DrawLine(start, start + dir, Color.white, 0.0f, true); }
        public static void DrawRay(Vector3 start, Vector3 dir, Color color) { DrawLine(start, start + dir, color, 0.0f, true); }
        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration) { DrawLine(start, start + dir, color, duration, true); }
        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest) { DrawLine(start, start + dir, color, duration, depthTest); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Break();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DebugBreak();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearDeveloperConsole();
        public static extern bool developerConsoleVisible
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern bool isDebugBuild { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void OpenConsoleFile();
    }
}
