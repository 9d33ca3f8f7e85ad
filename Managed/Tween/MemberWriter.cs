using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

// A member's write compiled once per target type, member and value type, so that a plug-in sets its value
// every update without a box and without reflection's invoke:
//   MemberWriter<Color> writer = MemberWriter<Color>.For(pluginType, targetType, property, field);
//   if (writer != null) writer.write(target, colour);
// None is made (the caller keeps the reflective write) for a member whose type is not exactly the value
// type (the reflective write converts, or refuses, as before), a member of a value-type target (the box
// is the target itself), a plug-in class that writes in its own way, or where the runtime cannot emit.
// Main thread only: the cache is not locked.
internal sealed class MemberWriter<T>
{
    // Null entries too: a member found unsuitable is not tried again.
    static readonly Dictionary<TypeMemberKey, MemberWriter<T>> s_Writers =
        new Dictionary<TypeMemberKey, MemberWriter<T>>();

    internal readonly Action<object, T> write;

    MemberWriter(Action<object, T> write) { this.write = write; }

    internal static MemberWriter<T> For(Type pluginType, Type targetType, PropertyInfo property, FieldInfo field)
    {
        if (targetType == null || targetType.IsValueType || (property == null && field == null) ||
            !PluginWriters.WritesThroughBase(pluginType))
            return null;
        TypeMemberKey key = new TypeMemberKey(targetType, property != null ? property.Name : field.Name);
        MemberWriter<T> writer;
        if (!s_Writers.TryGetValue(key, out writer))
        {
            writer = Compile(targetType, property, field);
            s_Writers.Add(key, writer);
        }
        return writer;
    }

    static MemberWriter<T> Compile(Type targetType, PropertyInfo property, FieldInfo field)
    {
        Type memberType = property != null ? property.PropertyType : field.FieldType;
        MethodInfo setter = property != null ? property.GetSetMethod(true) : null;
        if (memberType != typeof(T) || (property != null && (setter == null || setter.IsStatic)) ||
            (field != null && (field.IsStatic || field.IsInitOnly || field.IsLiteral)))
            return null;
        try
        {
            DynamicMethod method = new DynamicMethod("Write" + memberType.Name, typeof(void),
                                                     new Type[] {typeof(object), typeof(T)}, typeof(MemberWriter<T>).Module,
                                                     true);
            ILGenerator il = method.GetILGenerator();
            il.Emit(OpCodes.Ldarg_0);
            il.Emit(OpCodes.Castclass, property != null ? setter.DeclaringType : field.DeclaringType);
            il.Emit(OpCodes.Ldarg_1);
            if (property != null)
                il.Emit(OpCodes.Callvirt, setter);
            else
                il.Emit(OpCodes.Stfld, field);
            il.Emit(OpCodes.Ret);
            return new MemberWriter<T>((Action<object, T>)method.CreateDelegate(typeof(Action<object, T>)));
        }
        catch (Exception)
        {
            return null;
        }
    }
}
