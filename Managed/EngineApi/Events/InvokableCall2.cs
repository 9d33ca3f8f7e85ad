using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A listener of 2 arguments, checked against the argument types before it runs.
    public class InvokableCall<T1,T2> : BaseInvokableCall
    {
        NorvoAction<T1,T2> m_Delegate;

        // Combining and removing hold this call's monitor.
        protected event NorvoAction<T1,T2> Delegate
        {
            add { lock (this) m_Delegate = (NorvoAction<T1,T2>)System.Delegate.Combine(m_Delegate, value); }
            remove { lock (this) m_Delegate = (NorvoAction<T1,T2>)System.Delegate.Remove(m_Delegate, value); }
        }

        public InvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate += System.Delegate.CreateDelegate(typeof(NorvoAction<T1,T2>), target, theFunction) as NorvoAction<T1,T2>;
        }

        public InvokableCall(NorvoAction<T1,T2> action) { Delegate += action; }

        public override void Invoke(object[] args)
        {
            CheckArgumentCount(args, 2);
            ThrowOnInvalidArg<T1>(args[0]);
            ThrowOnInvalidArg<T2>(args[1]);
            if (AllowInvoke(m_Delegate))
                m_Delegate((T1)args[0], (T2)args[1]);
        }

        public override bool Find(object targetObj, MethodInfo method) { return Matches(m_Delegate, targetObj, method); }
    }
}
