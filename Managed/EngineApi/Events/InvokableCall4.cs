using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A listener of 4 arguments, checked against the argument types before it runs.
    public class InvokableCall<T1,T2,T3,T4> : BaseInvokableCall
    {
        NorvoAction<T1,T2,T3,T4> m_Delegate;

        // Combining and removing hold this call's monitor.
        protected event NorvoAction<T1,T2,T3,T4> Delegate
        {
            add { lock (this) m_Delegate = (NorvoAction<T1,T2,T3,T4>)System.Delegate.Combine(m_Delegate, value); }
            remove { lock (this) m_Delegate = (NorvoAction<T1,T2,T3,T4>)System.Delegate.Remove(m_Delegate, value); }
        }

        public InvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate += System.Delegate.CreateDelegate(typeof(NorvoAction<T1,T2,T3,T4>), target, theFunction) as NorvoAction<T1,T2,T3,T4>;
        }

        public InvokableCall(NorvoAction<T1,T2,T3,T4> action) { Delegate += action; }

        public override void Invoke(object[] args)
        {
            CheckArgumentCount(args, 4);
            ThrowOnInvalidArg<T1>(args[0]);
            ThrowOnInvalidArg<T2>(args[1]);
            ThrowOnInvalidArg<T3>(args[2]);
            ThrowOnInvalidArg<T4>(args[3]);
            if (AllowInvoke(m_Delegate))
                m_Delegate((T1)args[0], (T2)args[1], (T3)args[2], (T4)args[3]);
        }

        public override bool Find(object targetObj, MethodInfo method) { return Matches(m_Delegate, targetObj, method); }
    }
}
