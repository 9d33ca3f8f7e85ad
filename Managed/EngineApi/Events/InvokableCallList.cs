using System.Collections.Generic;
using System.Reflection;

namespace NorvoEngine.Events
{
    // The bound listeners of one event: persistent calls first, then runtime calls.
    public class InvokableCallList
    {
        readonly List<BaseInvokableCall> m_PersistentCalls = new List<BaseInvokableCall>();
        readonly List<BaseInvokableCall> m_RuntimeCalls = new List<BaseInvokableCall>();
        readonly List<BaseInvokableCall> m_ExecutingCalls = new List<BaseInvokableCall>();
        int m_PassDepth;

        public int Count { get { return m_PersistentCalls.Count + m_RuntimeCalls.Count; } }

        // True while a pass runs, so a nested invocation knows its caller's arrays are in use.
        internal bool isInvoking { get { return m_PassDepth > 0; } }

        public void AddPersistentInvokableCall(BaseInvokableCall call) { m_PersistentCalls.Add(call); }

        public void AddListener(BaseInvokableCall call) { m_RuntimeCalls.Add(call); }

        // Persistent calls are never removed here.
        public void RemoveListener(object targetObj, MethodInfo method)
        {
            var matches = new List<BaseInvokableCall>();
            foreach (BaseInvokableCall call in m_RuntimeCalls)
                if (call.Find(targetObj, method))
                    matches.Add(call);
            m_RuntimeCalls.RemoveAll(matches.Contains);
        }

        public void Clear() { m_RuntimeCalls.Clear(); }

        public void ClearPersistent() { m_PersistentCalls.Clear(); }

        // Each pass runs a snapshot: listeners added or removed meanwhile take part from the next pass on.
        // The outermost pass reuses one list; a pass nested in it (a listener invoking the same event)
        // takes a list of its own, so it neither ends nor reruns the outer pass.
        public void Invoke(object[] parameters)
        {
            List<BaseInvokableCall> executing = m_PassDepth == 0 ? m_ExecutingCalls : new List<BaseInvokableCall>();
            executing.AddRange(m_PersistentCalls);
            executing.AddRange(m_RuntimeCalls);
            ++m_PassDepth;
            try
            {
                for (int i = 0; i < executing.Count; i++)
                    executing[i].Invoke(parameters);
            }
            finally
            {
                --m_PassDepth;
                executing.Clear();
            }
        }
    }
}
