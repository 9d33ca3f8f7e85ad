using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.Serialization;

namespace Persistence
{
    // Resolves the type names of a save stream against the game's own assembly, whatever assembly name
    // the stream carries, so saves of an earlier build still read. Bytes come from other devices, so it
    // resolves only the save types (GameData, its entries, the record classes), primitives, strings,
    // arrays and lists of those; any other name is refused with a SerializationException, which the
    // readers turn into a damaged save.
    public class SaveDataBinder : SerializationBinder
    {
        static readonly HashSet<Type> saveTypes = new HashSet<Type> {
            typeof(GameData), typeof(GameDataStringEntry), typeof(GameDataIntEntry),
        };

        // Record texts resolve by the formatter's default rules; the allow list still holds.
        readonly bool keepStreamAssembly;

        public SaveDataBinder() {}

        internal SaveDataBinder(bool keepStreamAssembly) { this.keepStreamAssembly = keepStreamAssembly; }

        // A record class stored as record text (its owner registers it before the first read).
        public static void AllowRecordType(Type type)
        {
            if (type != null)
                saveTypes.Add(type);
        }

        public override Type BindToType(string assemblyName, string typeName)
        {
            if (string.IsNullOrEmpty(assemblyName) || string.IsNullOrEmpty(typeName))
                return null;
            Assembly own = typeof(SaveDataBinder).Assembly;
            Type type = keepStreamAssembly ? Type.GetType(typeName + ", " + assemblyName, false)
                                           : Type.GetType(typeName + ", " + own.FullName, false);
            if (type == null)
                type = Type.GetType(typeName + ", " + assemblyName, false);
            if (type == null || !IsAllowed(type))
                throw new SerializationException("the save holds a type it may not: " + typeName + ", " + assemblyName);
            return type;
        }

        static bool IsAllowed(Type type)
        {
            if (type.IsArray)
                return IsAllowed(type.GetElementType());
            if (type.IsGenericType)
            {
                Type definition = type.GetGenericTypeDefinition();
                if (definition != typeof(List<>) && definition != typeof(Nullable<>))
                    return false;
                return IsAllowed(type.GetGenericArguments()[0]);
            }
            return type.IsPrimitive || type == typeof(string) || type == typeof(decimal) || type == typeof(DateTime) ||
                   type.IsEnum && type.Assembly == typeof(SaveDataBinder).Assembly || saveTypes.Contains(type);
        }
    }
}
