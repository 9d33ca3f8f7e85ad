using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.Serialization;

namespace Persistence
{
    // What a binary-formatter stream of save data may hold, by class: the members each class declares
    // and the wire type each member must carry. The shapes come from the classes themselves (their
    // serialisable fields), except GameData, whose three custom members are fixed here.
    internal static class SaveStreamShapes
    {
        // The wire's member type kinds (MS-NRBF BinaryTypeEnumeration).
        internal const byte KindPrimitive = 0;
        internal const byte KindString = 1;
        internal const byte KindObject = 2;
        internal const byte KindSystemClass = 3;
        internal const byte KindClass = 4;
        internal const byte KindObjectArray = 5;
        internal const byte KindStringArray = 6;
        internal const byte KindPrimitiveArray = 7;

        static readonly Dictionary<Type, byte> primitiveCodes = new Dictionary<Type, byte> {
            { typeof(bool), 1 },     { typeof(byte), 2 },      { typeof(char), 3 },    { typeof(decimal), 5 },
            { typeof(double), 6 },   { typeof(short), 7 },     { typeof(int), 8 },     { typeof(long), 9 },
            { typeof(sbyte), 10 },   { typeof(float), 11 },    { typeof(TimeSpan), 12 }, { typeof(DateTime), 13 },
            { typeof(ushort), 14 },  { typeof(uint), 15 },     { typeof(ulong), 16 },
        };

        static readonly Dictionary<Type, Member[]> shapes = new Dictionary<Type, Member[]>();

        internal struct Member
        {
            public string name;
            public Type type;
        }

        // The wire code of a primitive type, or 0 for a type the wire does not carry as a primitive.
        internal static byte PrimitiveCode(Type type)
        {
            byte code;
            return type != null && primitiveCodes.TryGetValue(type, out code) ? code : (byte)0;
        }

        internal static Type PrimitiveType(byte code)
        {
            foreach (KeyValuePair<Type, byte> pair in primitiveCodes)
                if (pair.Value == code)
                    return pair.Key;
            return null;
        }

        // A class whose objects the stream writes as class records with members (not primitives,
        // strings or arrays).
        internal static bool IsClassRecord(Type type)
        {
            return type != null && !type.IsArray && type != typeof(string) && PrimitiveCode(type) == 0;
        }

        // The members a class record of type must carry, or null when no save class has that shape.
        internal static Member[] Of(Type type)
        {
            Member[] members;
            if (shapes.TryGetValue(type, out members))
                return members;
            members = Build(type);
            shapes[type] = members;
            return members;
        }

        static Member[] Build(Type type)
        {
            if (type == typeof(GameData))
                return new[] {
                    new Member { name = SaveNames.FormatVersionMember, type = typeof(int) },
                    new Member { name = SaveNames.StringEntriesMember, type = typeof(GameDataStringEntry[]) },
                    new Member { name = SaveNames.IntEntriesMember, type = typeof(GameDataIntEntry[]) },
                };
            // Any other custom serialisation writes members its fields do not say.
            if (!type.IsSerializable || typeof(ISerializable).IsAssignableFrom(type))
                return null;
            MemberInfo[] fields = FormatterServices.GetSerializableMembers(type);
            var members = new Member[fields.Length];
            for (int index = 0; index < fields.Length; ++index)
            {
                var field = (FieldInfo)fields[index];
                // The formatter names a field of a base class after the class that declares it.
                string name = field.DeclaringType == type ? field.Name : field.DeclaringType.Name + "+" + field.Name;
                members[index] = new Member { name = name, type = field.FieldType };
            }
            return members;
        }

        // The wire kind a member of type must be declared with (and its primitive code), false when the
        // save classes never hold such a member.
        internal static bool WireKindOf(Type type, out byte kind, out byte primitive)
        {
            primitive = PrimitiveCode(type);
            if (primitive != 0)
            {
                kind = KindPrimitive;
                return true;
            }
            if (type == typeof(string))
            {
                kind = KindString;
                return true;
            }
            if (type == typeof(string[]))
            {
                kind = KindStringArray;
                return true;
            }
            if (type.IsArray && type.GetArrayRank() == 1 && PrimitiveCode(type.GetElementType()) != 0)
            {
                kind = KindPrimitiveArray;
                primitive = PrimitiveCode(type.GetElementType());
                return true;
            }
            // A class is declared as a system class or a class by the assembly the formatter files it under
            // (a list of game records goes under the game's); either is taken, and its name decides.
            kind = KindClass;
            return type != typeof(object) && type != typeof(object[]);
        }
    }
}
