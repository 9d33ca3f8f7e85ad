using System;

namespace NorvoEngine.Events
{
    // The argument stored with a persistent call.
    [Serializable]
    public class ArgumentCache
    {
        Object m_ObjectArgument;
        string m_ObjectArgumentAssemblyTypeName;
        int m_IntArgument;
        float m_FloatArgument;
        string m_StringArgument;
        bool m_BoolArgument;

        // The type name follows the object: empty for null or a destroyed object.
        public Object objectArgument
        {
            get { return m_ObjectArgument; }
            set
            {
                m_ObjectArgument = value;
                m_ObjectArgumentAssemblyTypeName = value != null ? value.GetType().AssemblyQualifiedName : string.Empty;
            }
        }

        public string objectArgumentAssemblyTypeName { get { return m_ObjectArgumentAssemblyTypeName; } }

        public int intArgument { get { return m_IntArgument; } set { m_IntArgument = value; } }

        public float floatArgument { get { return m_FloatArgument; } set { m_FloatArgument = value; } }

        public string stringArgument { get { return m_StringArgument; } set { m_StringArgument = value; } }

        public bool boolArgument { get { return m_BoolArgument; } set { m_BoolArgument = value; } }
    }
}
