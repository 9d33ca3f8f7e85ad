using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace NorvoEngine.Serialization
{
    // Restricts what the binary formatter may create when it reads stored data: primitives, strings,
    // the given types, and arrays and generic collections of those (object among their arguments). Anything else is refused, so stored
    // data cannot name a type whose construction or callbacks do harm.
    public sealed class AllowListSerializationBinder : SerializationBinder
    {
        readonly HashSet<Type> m_Allowed;

        public AllowListSerializationBinder(params Type[] allowed) { m_Allowed = new HashSet<Type>(allowed); }

        public override Type BindToType(string assemblyName, string typeName)
        {
            Type type = Type.GetType(typeName + ", " + assemblyName, false);
            if (type == null || !IsAllowed(type))
                throw new SerializationException("Stored data names a type that may not be read: " + typeName);
            return type;
        }

        public bool IsAllowed(Type type)
        {
            if (type.IsPrimitive || type == typeof(string) || type == typeof(decimal) || m_Allowed.Contains(type))
                return true;
            // Declared as object, each stored element is bound and checked by its own type.
            if (type == typeof(object))
                return true;
            if (type.IsArray)
                return type.GetArrayRank() == 1 && IsAllowed(type.GetElementType());
            // The class library's generic collections with their comparers and pairs.
            if (!type.IsGenericType || type.Assembly != typeof(object).Assembly ||
                type.Namespace != "System.Collections.Generic")
                return false;
            foreach (Type argument in type.GetGenericArguments())
                if (!IsAllowed(argument))
                    return false;
            return true;
        }
    }
}
