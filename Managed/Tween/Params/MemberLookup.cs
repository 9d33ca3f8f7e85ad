using System;
using System.Collections.Generic;
using System.Reflection;

// The public member of a target type that a property entry names, looked up once per type and name: the
// lookup itself allocates, and the same members are tweened again and again. A name that matches nothing
// is remembered too; an ambiguous one throws on every lookup, as the reflection call does. Main thread
// only: the cache is not locked.
internal static class MemberLookup
{
    struct Found
    {
        internal PropertyInfo property;
        internal FieldInfo field;
    }

    const BindingFlags kPublicMembers = BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static;
    static readonly Dictionary<TypeMemberKey, Found> s_Found = new Dictionary<TypeMemberKey, Found>();

    // The property of that name, else the field; both null when there is neither.
    internal static void Find(Type type, string name, out PropertyInfo property, out FieldInfo field)
    {
        TypeMemberKey key = new TypeMemberKey(type, name);
        Found found;
        if (!s_Found.TryGetValue(key, out found))
        {
            found.property = type.GetProperty(name, kPublicMembers);
            found.field = found.property == null ? type.GetField(name, kPublicMembers) : null;
            s_Found.Add(key, found);
        }
        property = found.property;
        field = found.field;
    }
}
