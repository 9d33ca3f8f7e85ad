using System;
using System.Collections.Generic;
using System.Reflection;

// Which plug-in classes write (or read) through the base's member write (read), and so may use a compiled
// one: a class that overrides the write or the read has its own way, which stays.
internal static class PluginWriters
{
    static readonly Dictionary<Type, bool> s_ThroughBase = new Dictionary<Type, bool>();
    static readonly Dictionary<Type, bool> s_ReadsThroughBase = new Dictionary<Type, bool>();

    internal static bool ReadsThroughBase(Type pluginType)
    {
        bool through;
        if (!s_ReadsThroughBase.TryGetValue(pluginType, out through))
        {
            MethodInfo read = pluginType.GetMethod("ReadValue", BindingFlags.Instance | BindingFlags.NonPublic, null,
                                                   Type.EmptyTypes, null);
            through = read != null && read.DeclaringType == typeof(LerpworkPlugin);
            s_ReadsThroughBase.Add(pluginType, through);
        }
        return through;
    }

    internal static bool WritesThroughBase(Type pluginType)
    {
        bool through;
        if (!s_ThroughBase.TryGetValue(pluginType, out through))
        {
            MethodInfo write = pluginType.GetMethod("WriteValue", BindingFlags.Instance | BindingFlags.NonPublic, null,
                                                    new Type[] {typeof(object)}, null);
            through = write != null && write.DeclaringType == typeof(LerpworkPlugin);
            s_ThroughBase.Add(pluginType, through);
        }
        return through;
    }
}
