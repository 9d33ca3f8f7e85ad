// Delivers UI events to the handler components of a game object, or of the nearest ancestor that
// handles them. Main thread only. Delivery allocates nothing once the pools are warm: the component
// lists (which also hold the handlers found) and the ancestor chains come from pools and go back after use.
//
//   EventDispatcher.DeliverUpHierarchy(hit, pointerData, EventDispatcher.pointerDownHandler);
//
// Errors thrown by handlers are not caught: they leave the delivery at once.
using System;
using System.Collections.Generic;
using NorvoEngine.UI;

namespace NorvoEngine.EventSystems
{
    public static class EventDispatcher
    {
        static readonly HandlerInvoker<IPointerEnterHandler> s_PointerEnterHandler = InvokePointerEnter;
        static readonly HandlerInvoker<IPointerExitHandler> s_PointerExitHandler = InvokePointerExit;
        static readonly HandlerInvoker<IPointerDownHandler> s_PointerDownHandler = InvokePointerDown;
        static readonly HandlerInvoker<IPointerUpHandler> s_PointerUpHandler = InvokePointerUp;
        static readonly HandlerInvoker<IPointerClickHandler> s_PointerClickHandler = InvokePointerClick;
        static readonly HandlerInvoker<IBeginDragHandler> s_BeginDragHandler = InvokeBeginDrag;
        static readonly HandlerInvoker<IInitializePotentialDragHandler> s_InitializePotentialDragHandler =
            InvokeInitializePotentialDrag;
        static readonly HandlerInvoker<IDragHandler> s_DragHandler = InvokeDrag;
        static readonly HandlerInvoker<IEndDragHandler> s_EndDragHandler = InvokeEndDrag;
        static readonly HandlerInvoker<IDropHandler> s_DropHandler = InvokeDrop;
        static readonly HandlerInvoker<IScrollHandler> s_ScrollHandler = InvokeScroll;
        static readonly HandlerInvoker<IUpdateSelectedHandler> s_UpdateSelectedHandler = InvokeUpdateSelected;
        static readonly HandlerInvoker<ISelectHandler> s_SelectHandler = InvokeSelect;
        static readonly HandlerInvoker<IDeselectHandler> s_DeselectHandler = InvokeDeselect;
        static readonly HandlerInvoker<IMoveHandler> s_MoveHandler = InvokeMove;
        static readonly HandlerInvoker<ISubmitHandler> s_SubmitHandler = InvokeSubmit;
        static readonly HandlerInvoker<ICancelHandler> s_CancelHandler = InvokeCancel;

        // Each hierarchy delivery walks a chain of its own, so a handler that delivers up a hierarchy
        // again leaves the outer walk's chain alone.
        static readonly RecyclingPool<List<Transform>> s_AncestorChainPool =
            new RecyclingPool<List<Transform>>(null, list => list.Clear());

        public static HandlerInvoker<IPointerEnterHandler> pointerEnterHandler { get { return s_PointerEnterHandler; } }
        public static HandlerInvoker<IPointerExitHandler> pointerExitHandler { get { return s_PointerExitHandler; } }
        public static HandlerInvoker<IPointerDownHandler> pointerDownHandler { get { return s_PointerDownHandler; } }
        public static HandlerInvoker<IPointerUpHandler> pointerUpHandler { get { return s_PointerUpHandler; } }
        public static HandlerInvoker<IPointerClickHandler> pointerClickHandler { get { return s_PointerClickHandler; } }
        public static HandlerInvoker<IBeginDragHandler> beginDragHandler { get { return s_BeginDragHandler; } }
        public static HandlerInvoker<IInitializePotentialDragHandler> initializePotentialDragHandler
        {
            get { return s_InitializePotentialDragHandler; }
        }
        public static HandlerInvoker<IDragHandler> dragHandler { get { return s_DragHandler; } }
        public static HandlerInvoker<IEndDragHandler> endDragHandler { get { return s_EndDragHandler; } }
        public static HandlerInvoker<IDropHandler> dropHandler { get { return s_DropHandler; } }
        public static HandlerInvoker<IScrollHandler> scrollHandler { get { return s_ScrollHandler; } }
        public static HandlerInvoker<IUpdateSelectedHandler> updateSelectedHandler { get { return s_UpdateSelectedHandler; } }
        public static HandlerInvoker<ISelectHandler> selectHandler { get { return s_SelectHandler; } }
        public static HandlerInvoker<IDeselectHandler> deselectHandler { get { return s_DeselectHandler; } }
        public static HandlerInvoker<IMoveHandler> moveHandler { get { return s_MoveHandler; } }
        public static HandlerInvoker<ISubmitHandler> submitHandler { get { return s_SubmitHandler; } }
        public static HandlerInvoker<ICancelHandler> cancelHandler { get { return s_CancelHandler; } }

        static void InvokePointerEnter(IPointerEnterHandler handler, BaseEventData eventData)
        {
            handler.OnPointerEntered(AsPointerData(eventData));
        }

        static void InvokePointerExit(IPointerExitHandler handler, BaseEventData eventData)
        {
            handler.OnPointerExited(AsPointerData(eventData));
        }

        static void InvokePointerDown(IPointerDownHandler handler, BaseEventData eventData)
        {
            handler.OnPointerPressed(AsPointerData(eventData));
        }

        static void InvokePointerUp(IPointerUpHandler handler, BaseEventData eventData)
        {
            handler.OnPointerReleased(AsPointerData(eventData));
        }

        static void InvokePointerClick(IPointerClickHandler handler, BaseEventData eventData)
        {
            handler.OnPointerClicked(AsPointerData(eventData));
        }

        static void InvokeBeginDrag(IBeginDragHandler handler, BaseEventData eventData)
        {
            handler.OnDragStarted(AsPointerData(eventData));
        }

        static void InvokeInitializePotentialDrag(IInitializePotentialDragHandler handler, BaseEventData eventData)
        {
            handler.OnDragCandidate(AsPointerData(eventData));
        }

        static void InvokeDrag(IDragHandler handler, BaseEventData eventData)
        {
            handler.OnDragged(AsPointerData(eventData));
        }

        static void InvokeEndDrag(IEndDragHandler handler, BaseEventData eventData)
        {
            handler.OnDragEnded(AsPointerData(eventData));
        }

        static void InvokeDrop(IDropHandler handler, BaseEventData eventData)
        {
            handler.OnDropped(AsPointerData(eventData));
        }

        static void InvokeScroll(IScrollHandler handler, BaseEventData eventData)
        {
            handler.OnScrolled(AsPointerData(eventData));
        }

        static void InvokeUpdateSelected(IUpdateSelectedHandler handler, BaseEventData eventData)
        {
            handler.OnSelectedTick(eventData);
        }

        static void InvokeSelect(ISelectHandler handler, BaseEventData eventData) { handler.OnSelected(eventData); }

        static void InvokeDeselect(IDeselectHandler handler, BaseEventData eventData) { handler.OnDeselected(eventData); }

        static void InvokeMove(IMoveHandler handler, BaseEventData eventData)
        {
            handler.OnMoved(AsMoveData(eventData));
        }

        static void InvokeSubmit(ISubmitHandler handler, BaseEventData eventData) { handler.OnSubmitted(eventData); }

        static void InvokeCancel(ICancelHandler handler, BaseEventData eventData) { handler.OnCancelled(eventData); }

        // The data as the type a handler takes; an error naming both types when it is not one.
        public static T ConvertEventData<T>(BaseEventData eventData) where T : BaseEventData
        {
            T converted = eventData as T;
            if (converted == null)
                throw new ArgumentException(string.Format("Event data of type {0} passed to a handler expecting {1}",
                                                          eventData == null ? "null" : eventData.GetType().FullName,
                                                          typeof(T).FullName));
            return converted;
        }

        // The invokers' conversions, spelled out for the two data types: the generic form's type test
        // costs a lookup of T on every call where the runtime shares the code between reference types.
        static PointerEventData AsPointerData(BaseEventData eventData)
        {
            PointerEventData converted = eventData as PointerEventData;
            return converted != null ? converted : ConvertEventData<PointerEventData>(eventData);
        }

        static MoveEventData AsMoveData(BaseEventData eventData)
        {
            MoveEventData converted = eventData as MoveEventData;
            return converted != null ? converted : ConvertEventData<MoveEventData>(eventData);
        }

        // The root's transform, then each parent up to the top of the hierarchy.
        public static void BuildAncestorChain(GameObject root, List<Transform> chain)
        {
            chain.Clear();
            if (root == null)
                return;
            for (Transform current = root.transform; current != null; current = current.parent)
                chain.Add(current);
        }

        // Every eligible handler of the target runs, in component order, even after one consumed the
        // data; true when there was at least one. The handlers are all found before the first runs, so
        // one that switches another off still gets this event.
        public static bool Deliver<T>(GameObject target, BaseEventData eventData, HandlerInvoker<T> invoker)
            where T : IEventSystemHandler
        {
            Func<Component, T> asHandler = HandlerCast<T>.asHandler;
            List<Component> handlers = SharedListPool<Component>.Get();
            int count = KeepEligibleHandlers(target, handlers, asHandler);
            for (int i = 0; i < count; ++i)
                invoker(asHandler(handlers[i]), eventData);
            SharedListPool<Component>.Release(handlers);
            return count > 0;
        }

        // The first object from the root upwards that handled the event, or null; its ancestors are not
        // visited.
        public static GameObject DeliverUpHierarchy<T>(GameObject root, BaseEventData eventData, HandlerInvoker<T> invoker)
            where T : IEventSystemHandler
        {
            List<Transform> chain = s_AncestorChainPool.Get();
            try
            {
                BuildAncestorChain(root, chain);
                for (int i = 0; i < chain.Count; ++i)
                {
                    GameObject candidate = chain[i].gameObject;
                    if (Deliver(candidate, eventData, invoker))
                        return candidate;
                }
                return null;
            }
            finally
            {
                s_AncestorChainPool.Release(chain);
            }
        }

        // A behaviour counts only while enabled and active-and-enabled; other components always do.
        public static bool IsEligibleHandler<T>(Component component) where T : IEventSystemHandler
        {
            return component is T && IsEligibleComponent(component);
        }

        static bool IsEligibleComponent(Component component)
        {
            Behaviour behaviour = component as Behaviour;
            if ((object)behaviour == null)
                return true;
            return behaviour.enabled && behaviour.isActiveAndEnabled;
        }

        // Appends the target's eligible handlers of T, in component order; nothing for a missing or
        // inactive target.
        public static void CollectHandlers<T>(GameObject target, List<IEventSystemHandler> results)
            where T : IEventSystemHandler
        {
            if (results == null)
                throw new ArgumentException("A list to collect the handlers into is needed", "results");
            List<Component> handlers = SharedListPool<Component>.Get();
            int count = KeepEligibleHandlers(target, handlers, HandlerCast<T>.asHandler);
            for (int i = 0; i < count; ++i)
                results.Add((IEventSystemHandler)handlers[i]);
            SharedListPool<Component>.Release(handlers);
        }

        public static bool CanHandle<T>(GameObject target) where T : IEventSystemHandler
        {
            List<Component> handlers = SharedListPool<Component>.Get();
            int count = KeepEligibleHandlers(target, handlers, HandlerCast<T>.asHandler);
            SharedListPool<Component>.Release(handlers);
            return count != 0;
        }

        // Fills the list with the target's components and moves its eligible handlers of T to the front,
        // in component order; answers how many. One pooled list of components serves the whole delivery:
        // where generic code is shared between reference types, a list of T costs a type lookup per use.
        static int KeepEligibleHandlers<T>(GameObject target, List<Component> components, Func<Component, T> asHandler)
            where T : IEventSystemHandler
        {
            if (target == null || !target.activeInHierarchy)
                return 0;
            target.GetComponents(typeof(Component), components);
            int kept = 0;
            for (int i = 0; i < components.Count; ++i)
            {
                Component component = components[i];
                if (asHandler(component) != null && IsEligibleComponent(component))
                    components[kept++] = component;
            }
            return kept;
        }

        // The nearest object from the root upwards that Deliver would reach a handler on.
        public static GameObject FindHandlerObject<T>(GameObject root) where T : IEventSystemHandler
        {
            if (root == null)
                return null;
            for (Transform current = root.transform; current != null; current = current.parent)
                if (CanHandle<T>(current.gameObject))
                    return current.gameObject;
            return null;
        }
    }
}
