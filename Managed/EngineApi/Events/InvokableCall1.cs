using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A listener of 1 argument, checked against the argument types before it runs.
    public class InvokableCall<T1> : BaseInvokableCall
    {
        NorvoAction<T1> m_Delegate;

        // Combining and removing hold this call's monitor.
        protected event NorvoAction<T1> Delegate
        {
            add { lock (this) m_Delegate = (NorvoAction<T1>)System.Delegate.Combine(m_Delegate, value); }
            remove { lock (this) m_Delegate = (NorvoAction<T1>)System.Delegate.Remove(m_Delegate, value); }
        }

        public InvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate += System.Delegate.CreateDelegate(typeof(NorvoAction<T1>), target, theFunction) as NorvoAction<T1>;
        }

        public InvokableCall(NorvoAction<T1> action) { Delegate += action; }

        public override void Invoke(object[] args)
        {
            CheckArgumentCount(args, 1);
            ThrowOnInvalidArg<T1>(args[0]);
            if (AllowInvoke(m_Delegate))
                m_Delegate((T1)args[0]);
        }

        public override bool Find(object targetObj, MethodInfo method) { return Matches(m_Delegate, targetObj, method); }
    }
}
