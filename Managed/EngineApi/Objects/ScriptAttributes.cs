// Metadata attributes of script classes. They only store their arguments; the engine reads some of
// them through reflection when it adds or checks script components.
using System;

namespace NorvoEngine
{
    // One component of this script class (or a class derived from it) per game object.
    [AttributeUsage(AttributeTargets.Class, Inherited = false)]
    public sealed class DisallowMultipleComponent : Attribute
    {
        public DisallowMultipleComponent() { }
    }

    // Components the engine adds to a game object before a script of this class; unused slots stay null.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true, Inherited = true)]
    public sealed class RequireComponent : Attribute
    {
        public Type m_Type0;
        public Type m_Type1;
        public Type m_Type2;

        public RequireComponent(Type requiredComponent) { m_Type0 = requiredComponent; }

        public RequireComponent(Type requiredComponent, Type requiredComponent2)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
        }

        public RequireComponent(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
            m_Type2 = requiredComponent3;
        }
    }

    // Marks a class as editor-only script code (the attribute CheckIsEditorScript looks for).
    public sealed class EditorScriptMarker : Attribute
    {
        public EditorScriptMarker() { }
    }

    // Where a script appears in the component menu, and its order there.
    public sealed class AddComponentMenu : Attribute
    {
        readonly string m_AddComponentMenu;
        readonly int m_Ordering;

        public AddComponentMenu(string menuName) : this(menuName, 0) { }

        public AddComponentMenu(string menuName, int order)
        {
            m_AddComponentMenu = menuName;
            m_Ordering = order;
        }

        public string componentMenu { get { return m_AddComponentMenu; } }
        public int componentOrder { get { return m_Ordering; } }
    }

    // A method offered in the component's context menu.
    public sealed class ContextMenu : Attribute
    {
        readonly string m_ItemName;

        public ContextMenu(string name) { m_ItemName = name; }

        public string menuItem { get { return m_ItemName; } }
    }

    // Lets a script run its messages outside play mode.
    public sealed class ExecuteInEditMode : Attribute
    {
        public ExecuteInEditMode() { }
    }
}
