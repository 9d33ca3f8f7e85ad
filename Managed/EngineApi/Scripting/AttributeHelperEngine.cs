using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    // What the attributes of a script class demand, for the engine. Each query walks the class chain
    // from the given class up to, not including, MonoBehaviour, reading attributes per class only. A
    // class's attributes never change, and the engine asks at every AddComponent: the answers are kept
    // per class (the engine only reads the arrays), so adding a component allocates none of the walk.
    internal sealed class AttributeHelperEngine
    {
        static readonly object s_Lock = new object();
        static readonly Dictionary<Type, Type> s_Disallowing = new Dictionary<Type, Type>();
        static readonly Dictionary<Type, Type[]> s_Required = new Dictionary<Type, Type[]>();

        // The class nearest to MonoBehaviour that allows one component of its kind per game object.
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            if (type == null)
                return null;
            lock (s_Lock)
            {
                Type found;
                if (!s_Disallowing.TryGetValue(type, out found))
                {
                    found = FindParentTypeDisallowingMultipleInclusion(type);
                    s_Disallowing.Add(type, found);
                }
                return found;
            }
        }

        public static Type[] GetRequiredComponents(Type klass)
        {
            if (klass == null)
                return null;
            lock (s_Lock)
            {
                Type[] found;
                if (!s_Required.TryGetValue(klass, out found))
                {
                    found = FindRequiredComponents(klass);
                    s_Required.Add(klass, found);
                }
                return found;
            }
        }

        static Type FindParentTypeDisallowingMultipleInclusion(Type type)
        {
            var chain = new Stack<Type>();
            for (; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                chain.Push(type);
            while (chain.Count > 0)
            {
                Type candidate = chain.Pop();
                if (candidate.GetCustomAttributes(typeof(DisallowMultipleComponent), false).Length != 0)
                    return candidate;
            }
            return null;
        }

        // A direct MonoBehaviour subclass with a single attribute gets the attribute's three slots as they
        // stand, nulls included; otherwise the named types of every attribute of the chain, or null.
        static Type[] FindRequiredComponents(Type klass)
        {
            List<Type> required = null;
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
            {
                object[] attributes = type.GetCustomAttributes(typeof(RequireComponent), false);
                foreach (RequireComponent attribute in attributes)
                {
                    if (required == null && attributes.Length == 1 && type.BaseType == typeof(MonoBehaviour))
                        return new[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 };
                    if (required == null)
                        required = new List<Type>();
                    if (attribute.m_Type0 != null)
                        required.Add(attribute.m_Type0);
                    if (attribute.m_Type1 != null)
                        required.Add(attribute.m_Type1);
                    if (attribute.m_Type2 != null)
                        required.Add(attribute.m_Type2);
                }
            }
            return required == null ? null : required.ToArray();
        }

        public static bool CheckIsEditorScript(Type klass)
        {
            for (; klass != null && klass != typeof(MonoBehaviour); klass = klass.BaseType)
                if (klass.GetCustomAttributes(typeof(EditorScriptMarker), false).Length != 0)
                    return true;
            return false;
        }
    }
}
