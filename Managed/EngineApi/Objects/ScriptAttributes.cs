// Metadata attributes of script classes. They only store their arguments; the engine reads some of
// them through reflection when it adds or checks script components.
using System;

namespace NorvoEngine
{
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
