using System;
using System.Reflection;

namespace NorvoEngine.Events
{
    // A listener stored with the scene: target, method name, how to bind it and what to pass.
    [Serializable]
    public class PersistentCall
    {
        Object m_Target;
        string m_MethodName;
        PersistentListenerMode m_Mode = PersistentListenerMode.EventDefined;
        ArgumentCache m_Arguments = new ArgumentCache();
        NorvoEventCallState m_CallState = NorvoEventCallState.RuntimeOnly;

        public Object target { get { return m_Target; } }

        public string methodName { get { return m_MethodName; } }

        public PersistentListenerMode mode { get { return m_Mode; } set { m_Mode = value; } }

        public ArgumentCache arguments { get { return m_Arguments; } }

        public NorvoEventCallState callState { get { return m_CallState; } set { m_CallState = value; } }

        // A destroyed target counts as none.
        public bool IsValid() { return target != null && !string.IsNullOrEmpty(methodName); }

        public BaseInvokableCall GetRuntimeCall(NorvoEventBase theEvent)
        {
            if (m_CallState == NorvoEventCallState.Off || theEvent == null)
                return null;
            MethodInfo method = theEvent.FindMethod(this);
            if (method == null)
                return null;
            switch (m_Mode)
            {
            case PersistentListenerMode.EventDefined:
                return theEvent.GetDelegate(target, method);
            case PersistentListenerMode.Void:
                return new InvokableCall(target, method);
            case PersistentListenerMode.Object:
                return GetObjectCall(target, method, m_Arguments);
            case PersistentListenerMode.Int:
                return new CachedInvokableCall<int>(target, method, m_Arguments.intArgument);
            case PersistentListenerMode.Float:
                return new CachedInvokableCall<float>(target, method, m_Arguments.floatArgument);
            case PersistentListenerMode.String:
                return new CachedInvokableCall<string>(target, method, m_Arguments.stringArgument);
            case PersistentListenerMode.Bool:
                return new CachedInvokableCall<bool>(target, method, m_Arguments.boolArgument);
            }
            return null;
        }

        static BaseInvokableCall GetObjectCall(Object target, MethodInfo method, ArgumentCache arguments)
        {
            Type argumentType = typeof(Object);
            if (!string.IsNullOrEmpty(arguments.objectArgumentAssemblyTypeName))
                argumentType = Type.GetType(arguments.objectArgumentAssemblyTypeName, false) ?? typeof(Object);

            Type callType = typeof(CachedInvokableCall<>).MakeGenericType(argumentType);
            ConstructorInfo constructor = callType.GetConstructor(new[] { typeof(Object), typeof(MethodInfo), argumentType });

            // An object of another type is passed as null. A destroyed one keeps its reference when its
            // type fits; one that does not fit could not be passed at all.
            Object value = arguments.objectArgument;
            if ((object)value != null && !argumentType.IsAssignableFrom(value.GetType()))
                value = null;
            return constructor.Invoke(new object[] { target, method, value }) as BaseInvokableCall;
        }

        public void RegisterPersistentListener(Object targetObj, string name)
        {
            m_Target = targetObj;
            m_MethodName = name;
        }

        public void UnregisterPersistentListener()
        {
            m_MethodName = string.Empty;
            m_Target = null;
        }
    }
}
