using System;
using System.Collections.Generic;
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
            Type type = Resolve(typeName, assemblyName, !keepStreamAssembly, 0);
            if (type == null)
                throw new SerializationException("the save holds a type it may not: " + typeName + ", " + assemblyName);
            return type;
        }

        // The names are matched against the allowed types' own names, never handed to the runtime's type
        // loader: its name parser reads past the end of some damaged names. The formatter writes the names
        // it resolves as "Namespace.Name", "Element[]" and "Generic`1[[Argument, Assembly, Version=...]]";
        // a game type names the game's assembly (any assembly when anyAssembly), a system type "mscorlib".
        static Type Resolve(string typeName, string assemblyName, bool anyAssembly, int depth)
        {
            if (depth > MaxNesting)
                return null;
            if (typeName.EndsWith("[]", StringComparison.Ordinal))
            {
                Type element = Resolve(typeName.Substring(0, typeName.Length - 2), assemblyName, anyAssembly, depth + 1);
                return element == null ? null : element.MakeArrayType();
            }
            int open = typeName.IndexOf("[[", StringComparison.Ordinal);
            if (open >= 0)
            {
                if (!typeName.EndsWith("]]", StringComparison.Ordinal) || !IsSystemAssembly(assemblyName))
                    return null;
                Type definition = GenericDefinition(typeName.Substring(0, open));
                Type argument = ResolveQualified(typeName.Substring(open + 2, typeName.Length - open - 4), depth + 1);
                return definition == null || argument == null ? null : definition.MakeGenericType(argument);
            }
            Type type;
            if (IsSystemAssembly(assemblyName) && systemTypes.TryGetValue(typeName, out type))
                return type;
            if (anyAssembly || SimpleName(assemblyName) == OwnAssemblyName)
                return GameType(typeName);
            return null;
        }

        // A generic argument: "Name, Assembly, Version=..., Culture=..., PublicKeyToken=...".
        static Type ResolveQualified(string qualified, int depth)
        {
            // An argument that is itself generic holds commas inside its brackets; the type's own part
            // ends at the first comma after its last closing bracket.
            int close = qualified.LastIndexOf(']');
            int comma = qualified.IndexOf(',', close + 1);
            if (comma <= 0)
                return null;
            return Resolve(qualified.Substring(0, comma).Trim(), qualified.Substring(comma + 1).Trim(), false, depth);
        }

        static Type GenericDefinition(string name)
        {
            if (name == typeof(List<>).FullName)
                return typeof(List<>);
            if (name == typeof(Nullable<>).FullName)
                return typeof(Nullable<>);
            return null;
        }

        static bool IsSystemAssembly(string assemblyName) { return SimpleName(assemblyName) == "mscorlib"; }

        static string SimpleName(string assemblyName)
        {
            int comma = assemblyName.IndexOf(',');
            return (comma < 0 ? assemblyName : assemblyName.Substring(0, comma)).Trim();
        }

        const int MaxNesting = 8;

        static readonly string OwnAssemblyName = typeof(SaveDataBinder).Assembly.GetName().Name;

        static readonly Dictionary<string, Type> systemTypes = SystemTypes();

        static Dictionary<string, Type> SystemTypes()
        {
            var types = new Dictionary<string, Type>();
            foreach (Type type in new[] { typeof(bool), typeof(byte), typeof(sbyte), typeof(char), typeof(short),
                                          typeof(ushort), typeof(int), typeof(uint), typeof(long), typeof(ulong),
                                          typeof(float), typeof(double), typeof(decimal), typeof(string),
                                          typeof(DateTime) })
                types[type.FullName] = type;
            return types;
        }

        static Dictionary<string, Type> gameEnums;

        // A save type (record classes are allowed as their owners register) or one of the game's enums.
        static Type GameType(string name)
        {
            foreach (Type type in saveTypes)
                if (type.FullName == name)
                    return type;
            if (gameEnums == null)
            {
                var enums = new Dictionary<string, Type>();
                foreach (Type type in typeof(SaveDataBinder).Assembly.GetTypes())
                    if (type.IsEnum)
                        enums[type.FullName] = type;
                gameEnums = enums;
            }
            Type found;
            return gameEnums.TryGetValue(name, out found) ? found : null;
        }
    }
}
