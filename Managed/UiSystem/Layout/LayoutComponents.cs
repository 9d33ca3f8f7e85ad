// The rect's components of one layout interface that count: inactive behaviours are left out. The
// lists come from the shared pool; callers release them on every path.
using System;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    static class LayoutComponents
    {
        static readonly Predicate<Component> s_NotElement = component => !(component is ILayoutElement);
        static readonly Predicate<Component> s_NotDriver = component => !(component is ILayoutDriver);
        static readonly Predicate<Component> s_NotContainer = component => !(component is ILayoutContainer);
        static readonly Predicate<Component> s_Inactive = IsInactiveBehaviour;

        public static List<Component> Elements(Component rect) { return Take(rect, s_NotElement); }

        public static List<Component> Drivers(Component rect) { return Take(rect, s_NotDriver); }

        public static List<Component> Containers(Component rect) { return Take(rect, s_NotContainer); }

        public static void DropInactiveBehaviours(List<Component> components) { components.RemoveAll(s_Inactive); }

        static List<Component> Take(Component rect, Predicate<Component> notWanted)
        {
            List<Component> components = SharedListPool<Component>.Get();
            rect.GetComponents(typeof(Component), components);
            components.RemoveAll(notWanted);
            DropInactiveBehaviours(components);
            return components;
        }

        static bool IsInactiveBehaviour(Component component)
        {
            Behaviour behaviour = component as Behaviour;
            return behaviour != null && (!behaviour.enabled || !behaviour.isActiveAndEnabled);
        }
    }
}
