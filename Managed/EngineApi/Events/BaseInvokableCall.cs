using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // One bound listener of an event.
    public abstract class BaseInvokableCall
    {
        protected BaseInvokableCall() { }

        protected BaseInvokableCall(object target, MethodInfo function)
        {
            if (target == null)
                throw new ArgumentNullException("target");
            if (function == null)
                throw new ArgumentNullException("function");
        }

        public abstract bool Find(object targetObj, MethodInfo method);

        public abstract void Invoke(object[] args);

        protected static void ThrowOnInvalidArg<T>(object arg)
        {
            if (arg != null && !(arg is T))
                throw new ArgumentException(string.Format("Passed argument is of the wrong type. Type:{0} Expected:{1}",
                                                          arg.GetType(), typeof(T)));
        }

        // An instance method whose target went away is skipped.
        protected static bool AllowInvoke(Delegate d)
        {
            return d != null && (d.Method.IsStatic || d.Target != null);
        }

        internal static bool Matches(Delegate d, object targetObj, MethodInfo method)
        {
            return d != null && ReferenceEquals(d.Target, targetObj) && d.Method.Equals(method);
        }

        internal static void CheckArgumentCount(object[] args, int count)
        {
            if (args == null || args.Length != count)
                throw new ArgumentException("Passed argument 'args' is invalid size. Expected size is " + count);
        }
    }
}
