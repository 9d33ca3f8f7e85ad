using System;

namespace NorvoEngine.Serialization
{
    // The name a serialized field had before it was renamed; the script serializer reads old data by it.
    [AttributeUsage(AttributeTargets.Field, AllowMultiple = true, Inherited = false)]
    public class FormerlySerializedAsAttribute : Attribute
    {
        readonly string m_oldName;

        public FormerlySerializedAsAttribute(string oldName) { m_oldName = oldName; }

        public string oldName { get { return m_oldName; } }
    }
}
