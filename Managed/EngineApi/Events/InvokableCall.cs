using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A listener without arguments.
    public class InvokableCall : BaseInvokableCall
    {
        NorvoAction m_Delegate;

        // Combining and removing hold this call's monitor.
        protected event NorvoAction Delegate
        {
            add { lock (this) m_Delegate = (NorvoAction)System.Delegate.Combine(m_Delegate, value); }
            remove { lock (this) m_Delegate = (NorvoAction)System.Delegate.Remove(m_Delegate, value); }
        }

        public InvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate += (NorvoAction)System.Delegate.CreateDelegate(typeof(NorvoAction), target, theFunction);
        }

        public InvokableCall(NorvoAction action) { Delegate += action; }

        public override void Invoke(object[] args)
        {
            if (AllowInvoke(m_Delegate))
                m_Delegate();
        }

        public override bool Find(object targetObj, MethodInfo method) { return Matches(m_Delegate, targetObj, method); }
    }
}
