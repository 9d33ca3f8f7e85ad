using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // Logs managed exceptions nothing caught, then hands over to the native handler, which ends the
    // process when the exception escaped on the main thread.
    public sealed class UnhandledExceptionHandler
    {
        static void RegisterUECatcher()
        {
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args)
        {
            Exception e = args.ExceptionObject as Exception;
            if (e != null)
                PrintException("Unhandled Exception: ", e);
            NativeUnhandledExceptionHandler();
        }

        // The whole chain, outermost first.
        static void PrintException(string title, Exception e)
        {
            Debug.LogError(title + e.ToString());
            if (e.InnerException != null)
                PrintException("Inner Exception: ", e.InnerException);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void NativeUnhandledExceptionHandler();
    }
}
