using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // An event of 1 argument.
    [Serializable]
    public abstract class NorvoEvent<T0> : NorvoEventBase
    {
        readonly object[] m_InvokeArray = new object[1];

        public void AddListener(NorvoAction<T0> call) { AddCall(GetDelegate(call)); }

        public void RemoveListener(NorvoAction<T0> call) { RemoveListener(call.Target, call.Method); }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[] { typeof(T0) });
        }

        protected internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new InvokableCall<T0>(target, theFunction);
        }

        static BaseInvokableCall GetDelegate(NorvoAction<T0> action) { return new InvokableCall<T0>(action); }

        public void Invoke(T0 arg0)
        {
            if (!hasCalls)
                return;
            // A nested invocation must not overwrite the arguments the outer pass is still handing out.
            object[] args = isInvoking ? new object[1] : m_InvokeArray;
            args[0] = arg0;
            Invoke(args);
        }
    }
}
