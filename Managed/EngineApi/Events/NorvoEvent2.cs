using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // An event of 2 arguments.
    [Serializable]
    public abstract class NorvoEvent<T0, T1> : NorvoEventBase
    {
        readonly object[] m_InvokeArray = new object[2];

        public void AddListener(NorvoAction<T0, T1> call) { AddCall(GetDelegate(call)); }

        public void RemoveListener(NorvoAction<T0, T1> call) { RemoveListener(call.Target, call.Method); }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[] { typeof(T0), typeof(T1) });
        }

        protected internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new InvokableCall<T0, T1>(target, theFunction);
        }

        static BaseInvokableCall GetDelegate(NorvoAction<T0, T1> action) { return new InvokableCall<T0, T1>(action); }

        public void Invoke(T0 arg0, T1 arg1)
        {
            if (!hasCalls)
                return;
            // A nested invocation must not overwrite the arguments the outer pass is still handing out.
            object[] args = isInvoking ? new object[2] : m_InvokeArray;
            args[0] = arg0;
            args[1] = arg1;
            Invoke(args);
        }
    }
}
