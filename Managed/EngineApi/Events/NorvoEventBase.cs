using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A serializable event: persistent calls stored with the scene, bound by reflection at the first
    // invocation after a change of the stored records' binding, and runtime calls added by code.
    [Serializable]
    public abstract class NorvoEventBase : ISerializationCallbackReceiver
    {
        InvokableCallList m_Calls;
        PersistentCallGroup m_PersistentCalls;
#pragma warning disable 414 // kept for the serialized form
        string m_TypeName;
#pragma warning restore 414
        bool m_CallsDirty = true;

        protected NorvoEventBase()
        {
            m_CallsDirty = true;
            m_Calls = new InvokableCallList();
            m_PersistentCalls = new PersistentCallGroup();
            m_TypeName = GetType().AssemblyQualifiedName;
        }

        public override string ToString() { return base.ToString() + " " + GetType().FullName; }

        public void OnBeforeSerialize() { }

        public void OnAfterDeserialize()
        {
            DirtyPersistentCalls();
            m_TypeName = GetType().AssemblyQualifiedName;
        }

        protected internal abstract BaseInvokableCall GetDelegate(object target, MethodInfo theFunction);

        protected abstract MethodInfo FindMethod_Impl(string name, object targetObj);

        protected internal MethodInfo FindMethod(PersistentCall call)
        {
            Type argumentType = typeof(Object);
            string typeName = call.arguments.objectArgumentAssemblyTypeName;
            if (!string.IsNullOrEmpty(typeName))
                argumentType = Type.GetType(typeName, false) ?? typeof(Object);
            return FindMethod(call.methodName, call.target, call.mode, argumentType);
        }

        protected MethodInfo FindMethod(string name, object listener, PersistentListenerMode mode, Type argumentType)
        {
            switch (mode)
            {
            case PersistentListenerMode.EventDefined:
                return FindMethod_Impl(name, listener);
            case PersistentListenerMode.Void:
                return GetValidMethodInfo(listener, name, new Type[0]);
            case PersistentListenerMode.Object:
                return GetValidMethodInfo(listener, name, new[] { argumentType ?? typeof(Object) });
            case PersistentListenerMode.Int:
                return GetValidMethodInfo(listener, name, new[] { typeof(int) });
            case PersistentListenerMode.Float:
                return GetValidMethodInfo(listener, name, new[] { typeof(float) });
            case PersistentListenerMode.String:
                return GetValidMethodInfo(listener, name, new[] { typeof(string) });
            case PersistentListenerMode.Bool:
                return GetValidMethodInfo(listener, name, new[] { typeof(bool) });
            }
            return null;
        }

        public int GetPersistentEventCount() { return m_PersistentCalls.Count; }

        public Object GetPersistentTarget(int index)
        {
            PersistentCall call = m_PersistentCalls.GetListener(index);
            return call != null ? call.target : null;
        }

        public string GetPersistentMethodName(int index)
        {
            PersistentCall call = m_PersistentCalls.GetListener(index);
            return call != null ? call.methodName : string.Empty;
        }

        public void SetPersistentListenerState(int index, NorvoEventCallState state)
        {
            PersistentCall call = m_PersistentCalls.GetListener(index);
            if (call != null)
                call.callState = state;
            DirtyPersistentCalls();
        }

        void DirtyPersistentCalls()
        {
            m_Calls.ClearPersistent();
            m_CallsDirty = true;
        }

        void RebuildPersistentCallsIfNeeded()
        {
            if (!m_CallsDirty)
                return;
            m_PersistentCalls.Initialize(m_Calls, this);
            m_CallsDirty = false;
        }

        protected void AddListener(object targetObj, MethodInfo method) { m_Calls.AddListener(GetDelegate(targetObj, method)); }

        internal void AddCall(BaseInvokableCall call) { m_Calls.AddListener(call); }

        protected void RemoveListener(object targetObj, MethodInfo method) { m_Calls.RemoveListener(targetObj, method); }

        // Runtime listeners only; the persistent ones stay.
        public void RemoveAllListeners() { m_Calls.Clear(); }

        // The typed events' shared argument array is in use by the pass in progress while it runs.
        internal bool isInvoking { get { return m_Calls.isInvoking; } }

        // Whether a pass would call anyone: the typed events box no arguments for a pass that calls no one,
        // so an event raised every frame without listeners allocates nothing.
        internal bool hasCalls
        {
            get
            {
                RebuildPersistentCallsIfNeeded();
                return m_Calls.Count > 0;
            }
        }

        protected void Invoke(object[] parameters)
        {
            RebuildPersistentCallsIfNeeded();
            m_Calls.Invoke(parameters);
        }

        // The instance method of obj's class or a base (not the root object class) taking these parameter
        // types; static methods are never found.
        public static MethodInfo GetValidMethodInfo(object obj, string functionName, Type[] argumentTypes)
        {
            const BindingFlags flags = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;
            for (Type type = obj.GetType(); type != null && type != typeof(object); type = type.BaseType)
            {
                MethodInfo method = type.GetMethod(functionName, flags, null, argumentTypes, null);
                if (method == null)
                    continue;
                ParameterInfo[] parameters = method.GetParameters();
                bool matches = true;
                for (int i = 0; i < parameters.Length && matches; i++)
                {
                    // The lookup's binder accepts widening between primitives (an int record on a float
                    // method); primitives must match exactly.
                    Type parameterType = parameters[i].ParameterType;
                    matches = parameterType.IsPrimitive == argumentTypes[i].IsPrimitive &&
                              (!parameterType.IsPrimitive || parameterType == argumentTypes[i]);
                }
                if (matches)
                    return method;
            }
            return null;
        }
    }
}
