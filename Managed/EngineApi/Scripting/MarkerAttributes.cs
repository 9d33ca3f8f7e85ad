// Marker attributes: they carry nothing, and the player reads none of them. Scripts and the engine's own
// sources use them to tag classes, fields and methods for tools; the few that take arguments ignore them.
using System;

namespace NorvoEngine
{
    // Keeps a serialized field out of the inspector.
    [AttributeUsage(AttributeTargets.Field, Inherited = true, AllowMultiple = false)]
    public sealed class HideInInspector : Attribute
    {
    }

    // An image effect that runs before the transparent geometry.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
    }

    // An image effect that turns high-range colours into low-range ones.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
    }

    // The object picked when a child of it is clicked in the scene view.
    [AttributeUsage(AttributeTargets.Class, Inherited = true)]
    public sealed class SelectionBaseAttribute : Attribute
    {
    }

    // A state machine behaviour shared by every animator that uses the controller.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SharedBetweenAnimatorsAttribute : Attribute
    {
    }

    // The script's references are kept when it is duplicated in the editor.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class PreserveReferencesMarker : Attribute
    {
    }

    // An assembly compiled for the editor only.
    [AttributeUsage(AttributeTargets.Assembly)]
    public sealed class AssemblyIsEditorAssembly : Attribute
    {
    }
}

namespace NorvoEngine.Internal
{
    // A default value of an overload, left out of the documentation.
    [AttributeUsage(AttributeTargets.Parameter | AttributeTargets.Method)]
    public sealed class ExcludeFromDocsAttribute : Attribute
    {
    }

    // A member whose default value is written in its documentation; the text is not kept.
    [AttributeUsage(AttributeTargets.Parameter)]
    public sealed class DefaultValueAttribute : Attribute
    {
        public DefaultValueAttribute(string value) {}
    }
}

namespace NorvoEngineInternal
{
    // An internal call whose managed side is only its declaration.
    [AttributeUsage(AttributeTargets.Method)]
    internal sealed class WrapperlessIcall : Attribute
    {
    }

    // A member that may be called from any thread.
    [AttributeUsage(AttributeTargets.Method | AttributeTargets.Property | AttributeTargets.Constructor)]
    internal sealed class ThreadAndSerializationSafe : Attribute
    {
    }

    // A member that may be called while a constructor or field initialiser runs.
    [AttributeUsage(AttributeTargets.Method | AttributeTargets.Property)]
    internal sealed class ConstructorSafeAttribute : Attribute
    {
    }

    // A parameter the internal call writes to.
    [AttributeUsage(AttributeTargets.Parameter)]
    internal sealed class WritableAttribute : Attribute
    {
    }

    // A member a code converter leaves alone; the reason given is not kept.
    [AttributeUsage(AttributeTargets.All)]
    internal sealed class NotConvertedAttribute : Attribute
    {
        public NotConvertedAttribute() {}
        public NotConvertedAttribute(string reason) {}
    }

    // A member kept under its name by the code obfuscator; the two names given are not kept.
    [AttributeUsage(AttributeTargets.All)]
    internal sealed class NotRenamedAttribute : Attribute
    {
        public NotRenamedAttribute() {}
        public NotRenamedAttribute(string from, string to) {}
    }
}
