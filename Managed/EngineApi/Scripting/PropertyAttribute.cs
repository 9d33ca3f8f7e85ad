using System;

namespace NorvoEngine
{
    // The base of the attributes that say how a serialized field is shown; `order` sorts several on one field.
    [AttributeUsage(AttributeTargets.Field, Inherited = true, AllowMultiple = false)]
    public abstract class PropertyAttribute : Attribute
    {
        int m_Order;

        public int order
        {
            get { return m_Order; }
            set { m_Order = value; }
        }
    }
}
