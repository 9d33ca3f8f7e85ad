using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // An event without arguments.
    [Serializable]
    public class NorvoEvent : NorvoEventBase
    {
        readonly object[] m_InvokeArray = new object[0];

        public void AddListener(NorvoAction call) { AddCall(GetDelegate(call)); }

        public void RemoveListener(NorvoAction call) { RemoveListener(call.Target, call.Method); }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[0]);
        }

        protected internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new InvokableCall(target, theFunction);
        }

        static BaseInvokableCall GetDelegate(NorvoAction action) { return new InvokableCall(action); }

        public void Invoke() { Invoke(m_InvokeArray); }
    }
}
