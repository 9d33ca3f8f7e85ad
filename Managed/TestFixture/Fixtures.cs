// Classes the native tests call into.
using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Threading;

namespace NorvoTests
{
    // An exception whose stack text is given, so that the parsing of file and line is exact.
    public class TracedException : Exception
    {
        readonly string trace;
        public TracedException(string message, string trace) : base(message) { this.trace = trace; }
        public override string StackTrace { get { return trace; } }
    }

    // Reaches the stack-trace utility's private state for the native tests.
    public static class StackTraceProbe
    {
        const BindingFlags Private = BindingFlags.NonPublic | BindingFlags.Static;

        public static string ProjectFolder()
        {
            return (string)typeof(NorvoEngine.StackTraceUtility).GetField("projectFolderPrefix", Private).GetValue(null);
        }

        // A null prefix makes every clean-up of a stack text with more than one line raise.
        public static void BreakPostprocessing(bool broken)
        {
            string[] prefixes = (string[])typeof(NorvoEngine.StackTraceUtility).GetField("FrameworkPrefixes", Private).GetValue(null);
            prefixes[0] = broken ? null : "NorvoEngine.Debug:";
        }
    }

    public static class Native
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Raise(int kind, string message);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Add(int a, int b);

        // Tells the native side which thread it is called on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RecordThread();
    }

    public class Calculator
    {
        public int offset;
        public static int lastStaticCall;

        public Calculator() { offset = 100; }
        public Calculator(int start) { offset = start; }

        public static int Add(int a, int b) { return a + b; }
        public static long AddLong(long a, long b) { return a + b; }
        public static float Half(float value) { return value * 0.5f; }
        public static bool Negate(bool value) { return !value; }
        public static string Concat(string a, string b) { return a + b; }
        public static string Echo(string text) { return text; }
        public static int Length(int[] values) { return values == null ? -1 : values.Length; }
        // The length read of a null array faults in the compiled code; the runtime makes it an exception.
        public static int LengthOrCaughtNull(int[] values)
        {
            try { return values.Length; }
            catch (NullReferenceException) { return -2; }
        }
        public static bool IsPositive(int value) { return value > 0; }
        public static void Touch() { lastStaticCall++; }
        public int AddOffset(int value) { return value + offset; }
        public static string DescribeComponent(NorvoEngine.Component component) { return component.GetType().Name; }
        public static int NativeAdd(int a, int b) { return Native.Add(a, b); }

        public static int NativeAddLoop(int count)
        {
            int total = 0;
            for (int i = 0; i < count; ++i)
                total = Native.Add(total, 1);
            return total;
        }

        public static void ThrowTraced(string message, string trace) { throw new TracedException(message, trace); }
        public static void ThrowPlain() { throw new InvalidOperationException("plain failure"); }

        public static string DescribeRaise(int kind, string message)
        {
            try
            {
                Native.Raise(kind, message);
                return "no exception";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        // An unhandled exception on a managed thread must end only that thread.
        public static bool ThrowOnWorkerThread()
        {
            Thread worker = new Thread(() => { throw new InvalidOperationException("worker failure"); });
            worker.Start();
            return worker.Join(10000);
        }

        // A managed thread that reports itself and then ends, normally or by an unhandled exception.
        public static bool EndWorkerThread(bool throwing)
        {
            Thread worker = new Thread(() =>
            {
                Native.RecordThread();
                if (throwing)
                    throw new InvalidOperationException("worker failure");
            });
            worker.Start();
            return worker.Join(10000);
        }
    }

    public class ConstructorProbe
    {
        public int calls;
        public int lastArgument = -1;

        public ConstructorProbe(int value) { lastArgument = value; calls += 10; }
        public ConstructorProbe() { calls++; }
    }

    public class NoDefaultConstructor
    {
        public int calls;
        public NoDefaultConstructor(string value) { calls++; }
    }

    public abstract class Shape
    {
        public abstract int Corners();
        public static int Count() { return 0; }
        public int Instance(int a) { return a; }
        public virtual string Name() { return "shape"; }
    }

    public class Square : Shape
    {
        public override int Corners() { return 4; }
        public static int Count(int a) { return a; }
        public override string Name() { return "square"; }
    }
}

namespace NorvoTests
{
    public static class ExceptionCatchers
    {
        // How many times the engine's handler is subscribed to the domain's unhandled-exception event.
        public static int Count()
        {
            var field = typeof(AppDomain).GetField("UnhandledException", System.Reflection.BindingFlags.Instance |
                                                                             System.Reflection.BindingFlags.NonPublic);
            var handlers = field == null ? null : field.GetValue(AppDomain.CurrentDomain) as Delegate;
            int count = 0;
            if (handlers != null)
                foreach (Delegate handler in handlers.GetInvocationList())
                    if (handler.Method.DeclaringType.FullName == "NorvoEngine.UnhandledExceptionHandler")
                        count++;
            return count;
        }
    }
}
