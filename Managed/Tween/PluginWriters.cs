using System;
using System.Collections.Generic;
using System.Reflection;

// Which plug-in classes write through the base's member write (and so may use a compiled one): a class
// that overrides the write has its own way, which stays.
internal static class PluginWriters
{
    static readonly Dictionary<Type, bool> s_ThroughBase = new Dictionary<Type, bool>();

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
