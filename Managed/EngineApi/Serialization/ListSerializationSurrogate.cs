using System;
using System.Collections;
using System.Runtime.Serialization;

namespace NorvoEngine.Serialization
{
    // Stores a generic list as its count, an array of its elements and a version.
    public class ListSerializationSurrogate : ISerializationSurrogate
    {
        public static readonly ISerializationSurrogate Default;

        static ListSerializationSurrogate() { Default = new ListSerializationSurrogate(); }

        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            var list = (IList)obj;
            Array items = Array.CreateInstance(ElementType(obj.GetType()), list.Count);
            list.CopyTo(items, 0);
            info.AddValue("_size", list.Count);
            info.AddValue("_items", items);
            info.AddValue("_version", 0);
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            var list = (IList)Activator.CreateInstance(obj.GetType());
            int count = info.GetInt32("_size");
            if (count == 0)
                return list;
            IEnumerator items = ((IEnumerable)info.GetValue("_items", typeof(IEnumerable))).GetEnumerator();
            for (int i = 0; i < count; i++)
            {
                if (!items.MoveNext())
                    throw new InvalidOperationException("The stored list holds fewer elements than its count");
                list.Add(items.Current);
            }
            return list;
        }

        static Type ElementType(Type listType)
        {
            for (Type type = listType; type != null; type = type.BaseType)
                if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(System.Collections.Generic.List<>))
                    return type.GetGenericArguments()[0];
            return typeof(object);
        }
    }
}
