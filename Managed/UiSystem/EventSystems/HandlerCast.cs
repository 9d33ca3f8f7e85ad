// The component-to-handler conversion of one handler interface, as a delegate made once per interface.
// Where the runtime shares generic code between reference types (it does here), a type test against a
// type parameter looks the type up on every call; delivery tests every component of its target, so the
// seventeen interfaces get plain, non-generic tests, and only other interfaces fall back to the generic one.
using System;

namespace NorvoEngine.EventSystems
{
    static class HandlerCast<T> where T : IEventSystemHandler
    {
        public static readonly Func<Component, T> asHandler =
            (Func<Component, T>)KnownHandlerCasts.For(typeof(T)) ?? (component => component is T ? (T)(object)component : default(T));
    }

    static class KnownHandlerCasts
    {
        public static Delegate For(Type handlerType)
        {
            if (handlerType == typeof(IPointerEnterHandler))
                return (Func<Component, IPointerEnterHandler>)(c => c as IPointerEnterHandler);
            if (handlerType == typeof(IPointerExitHandler))
                return (Func<Component, IPointerExitHandler>)(c => c as IPointerExitHandler);
            if (handlerType == typeof(IPointerDownHandler))
                return (Func<Component, IPointerDownHandler>)(c => c as IPointerDownHandler);
            if (handlerType == typeof(IPointerUpHandler))
                return (Func<Component, IPointerUpHandler>)(c => c as IPointerUpHandler);
            if (handlerType == typeof(IPointerClickHandler))
                return (Func<Component, IPointerClickHandler>)(c => c as IPointerClickHandler);
            if (handlerType == typeof(IBeginDragHandler))
                return (Func<Component, IBeginDragHandler>)(c => c as IBeginDragHandler);
            if (handlerType == typeof(IInitializePotentialDragHandler))
                return (Func<Component, IInitializePotentialDragHandler>)(c => c as IInitializePotentialDragHandler);
            if (handlerType == typeof(IDragHandler))
                return (Func<Component, IDragHandler>)(c => c as IDragHandler);
            if (handlerType == typeof(IEndDragHandler))
                return (Func<Component, IEndDragHandler>)(c => c as IEndDragHandler);
            if (handlerType == typeof(IDropHandler))
                return (Func<Component, IDropHandler>)(c => c as IDropHandler);
            if (handlerType == typeof(IScrollHandler))
                return (Func<Component, IScrollHandler>)(c => c as IScrollHandler);
            if (handlerType == typeof(IUpdateSelectedHandler))
                return (Func<Component, IUpdateSelectedHandler>)(c => c as IUpdateSelectedHandler);
            if (handlerType == typeof(ISelectHandler))
                return (Func<Component, ISelectHandler>)(c => c as ISelectHandler);
            if (handlerType == typeof(IDeselectHandler))
                return (Func<Component, IDeselectHandler>)(c => c as IDeselectHandler);
            if (handlerType == typeof(IMoveHandler))
                return (Func<Component, IMoveHandler>)(c => c as IMoveHandler);
            if (handlerType == typeof(ISubmitHandler))
                return (Func<Component, ISubmitHandler>)(c => c as ISubmitHandler);
            if (handlerType == typeof(ICancelHandler))
                return (Func<Component, ICancelHandler>)(c => c as ICancelHandler);
            return null;
        }
    }
}
