using System.Reflection;

namespace NorvoEngine.Events
{
    // A one-argument listener that always receives the argument stored with it; the argument array is
    // made once so a pass allocates nothing.
    public class CachedInvokableCall<T> : InvokableCall<T>
    {
        readonly object[] m_Arg1 = new object[1];

        public CachedInvokableCall(Object target, MethodInfo theFunction, T argument) : base(target, theFunction)
        {
            m_Arg1[0] = argument;
        }

        public override void Invoke(object[] args) { base.Invoke(m_Arg1); }
    }
}
