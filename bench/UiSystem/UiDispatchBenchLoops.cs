// The objects of the UI dispatch benchmark and its two loops: a click delivered to each object through
// the event dispatcher, and the same component query, handler tests and calls written out by hand.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoBench
{
    public class BenchClickCounter : MonoBehaviour, IPointerClickHandler
    {
        public int clicks;

        public void OnPointerClicked(PointerEventData eventData) { clicks++; }
    }

    public static class UiDispatchBenchLoops
    {
        static GameObject[] s_Objects;
        static PointerEventData s_Data;
        static readonly List<Component> s_Components = new List<Component>();
        static int s_Delivered;

        // Makes count objects with two click handlers each; returns the number of objects made.
        public static int Prepare(int count)
        {
            s_Data = new PointerEventData(null);
            s_Objects = new GameObject[count];
            for (int i = 0; i < count; ++i)
            {
                s_Objects[i] = new GameObject("Clickable");
                s_Objects[i].AddComponent<BenchClickCounter>();
                s_Objects[i].AddComponent<BenchClickCounter>();
            }
            return count;
        }

        // Objects that took the click in the last pass of either loop.
        public static int Delivered() { return s_Delivered; }

        public static void Deliveries(int passes)
        {
            GameObject[] objects = s_Objects;
            for (int p = 0; p < passes; ++p)
            {
                int delivered = 0;
                for (int i = 0; i < objects.Length; ++i)
                    if (EventDispatcher.Deliver(objects[i], s_Data, EventDispatcher.pointerClickHandler))
                        delivered++;
                s_Delivered = delivered;
            }
        }

        // What delivery does for each object, without the pools and the invoker around it.
        public static void DirectCalls(int passes)
        {
            GameObject[] objects = s_Objects;
            List<Component> components = s_Components;
            for (int p = 0; p < passes; ++p)
            {
                int delivered = 0;
                for (int i = 0; i < objects.Length; ++i)
                {
                    GameObject target = objects[i];
                    if (target == null || !target.activeInHierarchy)
                        continue;
                    target.GetComponents(typeof(Component), components);
                    bool handled = false;
                    for (int c = 0; c < components.Count; ++c)
                    {
                        IPointerClickHandler handler = components[c] as IPointerClickHandler;
                        if (handler == null)
                            continue;
                        Behaviour behaviour = components[c] as Behaviour;
                        if ((object)behaviour != null && !(behaviour.enabled && behaviour.isActiveAndEnabled))
                            continue;
                        handler.OnPointerClicked(s_Data);
                        handled = true;
                    }
                    components.Clear();
                    if (handled)
                        delivered++;
                }
                s_Delivered = delivered;
            }
        }
    }
}
