using System;

namespace NorvoEngine
{
    // An attribute carrying one value, equal to another exactly when the values are equal.
    public class StoredValueAttribute : Attribute
    {
        readonly object m_Value;

        public StoredValueAttribute(object value) { m_Value = value; }

        public object value { get { return m_Value; } }

        public override bool Equals(object obj)
        {
            if (obj == null || obj.GetType() != typeof(StoredValueAttribute))
                return false;
            object other = ((StoredValueAttribute)obj).m_Value;
            return m_Value == null ? other == null : m_Value.Equals(other);
        }

        public override int GetHashCode()
        {
            return m_Value != null ? m_Value.GetHashCode() : System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(this);
        }
    }
}
