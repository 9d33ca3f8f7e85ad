using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // An event of 3 arguments.
    [Serializable]
    public abstract class NorvoEvent<T0, T1, T2> : NorvoEventBase
    {
        readonly object[] m_InvokeArray = new object[3];

        public void AddListener(NorvoAction<T0, T1, T2> call) { AddCall(GetDelegate(call)); }

        public void RemoveListener(NorvoAction<T0, T1, T2> call) { RemoveListener(call.Target, call.Method); }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[] { typeof(T0), typeof(T1), typeof(T2) });
        }

        protected internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new InvokableCall<T0, T1, T2>(target, theFunction);
        }

        static BaseInvokableCall GetDelegate(NorvoAction<T0, T1, T2> action) { return new InvokableCall<T0, T1, T2>(action); }

        public void Invoke(T0 arg0, T1 arg1, T2 arg2)
        {
            if (!hasCalls)
                return;
            // A nested invocation must not overwrite the arguments the outer pass is still handing out.
            object[] args = isInvoking ? new object[3] : m_InvokeArray;
            args[0] = arg0;
            args[1] = arg1;
            args[2] = arg2;
            Invoke(args);
        }
    }
}
