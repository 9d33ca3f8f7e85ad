using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

// A member's read compiled once per target type, member and value type, so that a plug-in takes the value
// a tween starts (or, for a From tween, ends) at without the box reflection's read hands back:
//   MemberReader<Color> reader = MemberReader<Color>.For(pluginType, targetType, property, field);
//   if (reader != null) colour = reader.read(target);
// None is made (the caller keeps the reflective read) for a member whose type is not exactly the value
// type, a member of a value-type target, a static member or a property without a getter, a plug-in class
// that reads in its own way, or where the runtime cannot emit.
// Main thread only: the cache is not locked.
internal sealed class MemberReader<T>
{
    // Null entries too: a member found unsuitable is not tried again.
    static readonly Dictionary<TypeMemberKey, MemberReader<T>> s_Readers =
        new Dictionary<TypeMemberKey, MemberReader<T>>();

    internal readonly Func<object, T> read;

    MemberReader(Func<object, T> read) { this.read = read; }

    internal static MemberReader<T> For(Type pluginType, Type targetType, PropertyInfo property, FieldInfo field)
    {
        if (targetType == null || targetType.IsValueType || (property == null && field == null) ||
            !PluginWriters.ReadsThroughBase(pluginType))
            return null;
        TypeMemberKey key = new TypeMemberKey(targetType, property != null ? property.Name : field.Name);
        MemberReader<T> reader;
        if (!s_Readers.TryGetValue(key, out reader))
        {
            reader = Compile(property, field);
            s_Readers.Add(key, reader);
        }
        return reader;
    }

    static MemberReader<T> Compile(PropertyInfo property, FieldInfo field)
    {
        Type memberType = property != null ? property.PropertyType : field.FieldType;
        MethodInfo getter = property != null ? property.GetGetMethod(true) : null;
        if (memberType != typeof(T) || (property != null && (getter == null || getter.IsStatic)) ||
            (field != null && (field.IsStatic || field.IsLiteral)))
            return null;
        try
        {
            DynamicMethod method = new DynamicMethod("Read" + memberType.Name, typeof(T), new Type[] {typeof(object)},
                                                     typeof(MemberReader<T>).Module, true);
            ILGenerator il = method.GetILGenerator();
            il.Emit(OpCodes.Ldarg_0);
            il.Emit(OpCodes.Castclass, property != null ? getter.DeclaringType : field.DeclaringType);
            if (property != null)
                il.Emit(OpCodes.Callvirt, getter);
            else
                il.Emit(OpCodes.Ldfld, field);
            il.Emit(OpCodes.Ret);
            return new MemberReader<T>((Func<object, T>)method.CreateDelegate(typeof(Func<object, T>)));
        }
        catch (Exception)
        {
            return null;
        }
    }
}
