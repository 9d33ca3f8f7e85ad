using System;

// A member of a type by name: the key of the caches that spare a reflection call per tween.
internal struct TypeMemberKey : IEquatable<TypeMemberKey>
{
    internal Type type;
    internal string member;

    internal TypeMemberKey(Type type, string member)
    {
        this.type = type;
        this.member = member;
    }

    public bool Equals(TypeMemberKey other) { return type == other.type && member == other.member; }
    public override bool Equals(object other) { return other is TypeMemberKey && Equals((TypeMemberKey)other); }
    public override int GetHashCode() { return type.GetHashCode() ^ member.GetHashCode(); }
}
