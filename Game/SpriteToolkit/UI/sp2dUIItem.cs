using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // A touchable UI element on an object with a collider. The UI manager finds it under a finger and
    // calls Press, UpdateTouch, CurrentOverItem, Release and the hover notices; the item raises its events
    // (plain, then with the item, then the message to sendMessageTarget) and forwards to its parent item
    // so a composite control reacts as a whole. Main thread only.
    public class sp2dUIItem : MonoBehaviour
    {
        // A parent chain set by hand into a cycle ends the ancestor walk here instead of hanging.
        const int kLongestParentChain = 256;

        public GameObject sendMessageTarget;
        public string downMessageName = "";
        public string upMessageName = "";
        public string clickMessageName = "";
        public string releaseMessageName = "";
        public Transform[] extraBoundsTransforms = new Transform[0];
        public Transform[] ignoreBoundsTransforms = new Transform[0];
        public sp2dUIItem parentItem;

        Action onDown, onUp, onClick, onRelease, onHoverOver, onHoverOut;
        Action<sp2dUIItem> onDownUIItem, onUpUIItem, onClickUIItem, onReleaseUIItem, onHoverOverUIItem, onHoverOutUIItem;

        public bool isChildOfAnotherItem;
        public bool acceptsChildPresses;
        public bool isHoverEnabled;
        public bool isPressed;
        public bool isHoverOver;
        public sp2dUITouch touch;

        // A pooled control re-subscribes its press handler, and a sound or a menu beside it their own, each
        // time it is shown: the joined lists built for the same handlers on the same list are kept and handed
        // out again (a delegate never changes), so showing the control again joins nothing new.
        const int kKeptJoins = 4;

        struct Joined
        {
            public Action before, handler, result;
        }
        Joined[] downAdded, downRemoved;

        static Action Join(Action before, Action handler, ref Joined[] kept, bool add)
        {
            if (before == null || handler == null)
                return add ? before ?? handler : before == handler ? null : before;
            if (kept == null)
                kept = new Joined[kKeptJoins];
            for (int i = 0; i < kept.Length; ++i)
                if (ReferenceEquals(kept[i].before, before) && ReferenceEquals(kept[i].handler, handler))
                    return kept[i].result;
            // The oldest goes: the list is moved down one and the new join kept first.
            Array.Copy(kept, 0, kept, 1, kept.Length - 1);
            Action result = add ? before + handler : before - handler;
            kept[0] = new Joined { before = before, handler = handler, result = result };
            return result;
        }

        public event Action OnDown
        {
            add { lock (this) onDown = Join(onDown, value, ref downAdded, true); }
            remove { lock (this) onDown = Join(onDown, value, ref downRemoved, false); }
        }
        public event Action OnUp { add { lock (this) onUp += value; } remove { lock (this) onUp -= value; } }
        public event Action OnClick { add { lock (this) onClick += value; } remove { lock (this) onClick -= value; } }
        public event Action OnRelease { add { lock (this) onRelease += value; } remove { lock (this) onRelease -= value; } }
        public event Action OnHoverOver { add { lock (this) onHoverOver += value; } remove { lock (this) onHoverOver -= value; } }
        public event Action OnHoverOut { add { lock (this) onHoverOut += value; } remove { lock (this) onHoverOut -= value; } }
        public event Action<sp2dUIItem> OnDownUIItem
        {
            add { lock (this) onDownUIItem += value; }
            remove { lock (this) onDownUIItem -= value; }
        }
        public event Action<sp2dUIItem> OnUpUIItem
        {
            add { lock (this) onUpUIItem += value; }
            remove { lock (this) onUpUIItem -= value; }
        }
        public event Action<sp2dUIItem> OnClickUIItem
        {
            add { lock (this) onClickUIItem += value; }
            remove { lock (this) onClickUIItem -= value; }
        }
        public event Action<sp2dUIItem> OnReleaseUIItem
        {
            add { lock (this) onReleaseUIItem += value; }
            remove { lock (this) onReleaseUIItem -= value; }
        }
        public event Action<sp2dUIItem> OnHoverOverUIItem
        {
            add { lock (this) onHoverOverUIItem += value; }
            remove { lock (this) onHoverOverUIItem -= value; }
        }
        public event Action<sp2dUIItem> OnHoverOutUIItem
        {
            add { lock (this) onHoverOutUIItem += value; }
            remove { lock (this) onHoverOutUIItem -= value; }
        }

        public bool IsPressed { get { return isPressed; } }
        public sp2dUITouch Touch { get { return touch; } }
        public sp2dUIItem ParentItem { get { return parentItem; } }
        public bool IsChildOfAnotherItem { get { return isChildOfAnotherItem; } set { isChildOfAnotherItem = value; } }

        void Awake()
        {
            if (isChildOfAnotherItem)
                RefreshParent();
        }

        void Start()
        {
            if (sp2dUIManager.Instance == null)
                Debug.LogError(sp2dUIConstants.kNoManager);
            if (isChildOfAnotherItem && parentItem == null)
                RefreshParent();
        }

        public bool Press(sp2dUITouch touch) { return Press(touch, null); }

        // False only when already pressed. A disabled item (or a parent that does not accept its
        // children's presses) stays unpressed but still passes the press on.
        public bool Press(sp2dUITouch touch, sp2dUIItem sentFrom)
        {
            if (isPressed)
                return false;
            this.touch = touch;
            if ((acceptsChildPresses || sentFrom == null) && enabled)
            {
                isPressed = true;
                RaiseDown();
            }
            if (parentItem != null)
                parentItem.Press(touch, this);
            return true;
        }

        public void UpdateTouch(sp2dUITouch touch)
        {
            this.touch = touch;
            if (parentItem != null)
                parentItem.UpdateTouch(touch);
        }

        // A click is a release while still pressed; OnRelease comes on every release.
        public void Release()
        {
            if (isPressed)
            {
                isPressed = false;
                RaiseUp();
                RaiseClick();
            }
            RaiseRelease();
            if (parentItem != null)
                parentItem.Release();
        }

        public void CancelPress()
        {
            if (!isPressed)
                return;
            isPressed = false;
            RaiseUp();
        }

        // The finger is now over overItem (none when over nothing): a press that leaves for anything but
        // a descendant is cancelled and never restored.
        public void CurrentOverItem(sp2dUIItem overItem)
        {
            if (overItem == this)
                return;
            if (isPressed)
            {
                if (IsAncestorOf(overItem))
                    return;
                CancelPress();
            }
            if (parentItem != null)
                parentItem.CurrentOverItem(overItem);
        }

        public bool IsAncestorOf(sp2dUIItem item)
        {
            if (item == null)
                return false;
            int steps = 0;
            for (sp2dUIItem up = item.parentItem; up != null && steps < kLongestParentChain; up = up.parentItem, ++steps)
                if (up == this)
                    return true;
            return false;
        }

        // True when previous is this item or one of the hover-enabled ancestors just notified.
        public bool HoverOver(sp2dUIItem previous)
        {
            if (!isHoverOver)
            {
                if (onHoverOver != null)
                    onHoverOver();
                if (onHoverOverUIItem != null)
                    onHoverOverUIItem(this);
                isHoverOver = true;
            }
            bool found = previous == this;
            if (parentItem != null && parentItem.isHoverEnabled)
                return parentItem.HoverOver(previous) || found;
            return found;
        }

        public void HoverOut(sp2dUIItem current)
        {
            if (isHoverOver)
            {
                if (onHoverOut != null)
                    onHoverOut();
                if (onHoverOutUIItem != null)
                    onHoverOutUIItem(this);
                isHoverOver = false;
            }
            if (parentItem == null || !parentItem.isHoverEnabled)
                return;
            if (current == null)
                parentItem.HoverOut(null);
            else if (!parentItem.IsAncestorOf(current) && parentItem != current)
                parentItem.HoverOut(current);
        }

        // All four notifications from script, whatever the press state or enabled flag.
        public void EmulateClick()
        {
            RaiseDown();
            RaiseUp();
            RaiseClick();
            RaiseRelease();
        }

        public void SendMessageToTarget(string methodName)
        {
            if (sendMessageTarget != null && !string.IsNullOrEmpty(methodName))
                sendMessageTarget.SendMessage(methodName, this, SendMessageOptions.RequireReceiver);
        }

        public sp2dUIItem FindParentItem()
        {
            for (Transform up = transform.parent; up != null; up = up.parent)
            {
                var item = up.GetComponent<sp2dUIItem>();
                if (item != null)
                    return item;
            }
            return null;
        }

        public void RefreshParent() { parentItem = FindParentItem(); }
        public void SetParentItem(sp2dUIItem item) { parentItem = item; }
        public void ClearParentItem() { parentItem = null; }

        void RaiseDown()
        {
            if (onDown != null)
                onDown();
            if (onDownUIItem != null)
                onDownUIItem(this);
            SendMessageToTarget(downMessageName);
        }

        void RaiseUp()
        {
            if (onUp != null)
                onUp();
            if (onUpUIItem != null)
                onUpUIItem(this);
            SendMessageToTarget(upMessageName);
        }

        void RaiseClick()
        {
            if (onClick != null)
                onClick();
            if (onClickUIItem != null)
                onClickUIItem(this);
            SendMessageToTarget(clickMessageName);
        }

        void RaiseRelease()
        {
            if (onRelease != null)
                onRelease();
            if (onReleaseUIItem != null)
                onReleaseUIItem(this);
            SendMessageToTarget(releaseMessageName);
        }
    }
}
