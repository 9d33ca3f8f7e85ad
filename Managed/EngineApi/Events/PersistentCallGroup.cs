using System;
using System.Collections.Generic;

namespace NorvoEngine.Events
{
    // The ordered persistent calls of one event. Editing them does not rebind the event: the edit takes
    // effect when the event next rebuilds its persistent calls.
    [Serializable]
    public class PersistentCallGroup
    {
        List<PersistentCall> m_Calls = new List<PersistentCall>();

        public int Count { get { return m_Calls.Count; } }

        public PersistentCall GetListener(int index) { return m_Calls[index]; }

        public IEnumerable<PersistentCall> GetListeners() { return m_Calls; }

        public void AddListener() { m_Calls.Add(new PersistentCall()); }

        public void AddListener(PersistentCall call) { m_Calls.Add(call); }

        public void RemoveListener(int index) { m_Calls.RemoveAt(index); }

        public void Clear() { m_Calls.Clear(); }

        public void RegisterEventPersistentListener(int index, Object targetObj, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.EventDefined);
        }

        public void RegisterVoidPersistentListener(int index, Object targetObj, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.Void);
        }

        public void RegisterObjectPersistentListener(int index, Object targetObj, Object argument, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.Object).arguments.objectArgument = argument;
        }

        public void RegisterIntPersistentListener(int index, Object targetObj, int argument, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.Int).arguments.intArgument = argument;
        }

        public void RegisterFloatPersistentListener(int index, Object targetObj, float argument, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.Float).arguments.floatArgument = argument;
        }

        public void RegisterStringPersistentListener(int index, Object targetObj, string argument, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.String).arguments.stringArgument = argument;
        }

        public void RegisterBoolPersistentListener(int index, Object targetObj, bool argument, string methodName)
        {
            Register(index, targetObj, methodName, PersistentListenerMode.Bool).arguments.boolArgument = argument;
        }

        public void UnregisterPersistentListener(int index) { GetListener(index).UnregisterPersistentListener(); }

        public void RemoveListeners(Object target, string methodName)
        {
            var matches = new List<PersistentCall>();
            foreach (PersistentCall call in m_Calls)
                if (call != null && call.target == target && call.methodName == methodName)
                    matches.Add(call);
            m_Calls.RemoveAll(matches.Contains);
        }

        public void Initialize(InvokableCallList invokableList, NorvoEventBase theEvent)
        {
            foreach (PersistentCall call in m_Calls)
            {
                if (call == null || !call.IsValid())
                    continue;
                BaseInvokableCall runtimeCall = call.GetRuntimeCall(theEvent);
                if (runtimeCall != null)
                    invokableList.AddPersistentInvokableCall(runtimeCall);
            }
        }

        PersistentCall Register(int index, Object targetObj, string methodName, PersistentListenerMode mode)
        {
            PersistentCall call = GetListener(index);
            call.RegisterPersistentListener(targetObj, methodName);
            call.mode = mode;
            return call;
        }
    }
}
