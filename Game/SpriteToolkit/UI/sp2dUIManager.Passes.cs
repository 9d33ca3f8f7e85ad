using NorvoEngine;

namespace SpriteToolkit
{
    // The two input passes of the UI manager.
    public partial class sp2dUIManager
    {
        static sp2dUITouch MouseTouch(TouchPhase phase, Vector2 delta, float deltaTime)
        {
            Vector3 mouse = Input.mousePosition;
            return new sp2dUITouch(phase, sp2dUIConstants.kMouseFingerId, new Vector2(mouse.x, mouse.y), delta, deltaTime);
        }

        static Vector2 MousePosition()
        {
            Vector3 mouse = Input.mousePosition;
            return new Vector2(mouse.x, mouse.y);
        }

        static TouchPhase HeldMousePhase(Vector2 delta)
        {
            if (Input.GetMouseButtonUp(0))
                return TouchPhase.Ended;
            return delta == Vector2.zero ? TouchPhase.Stationary : TouchPhase.Moved;
        }

        // Single-touch mode: one press, its own finger only, then mouse hover while no real touch was seen.
        void CheckInputs()
        {
            beganTouch = default(sp2dUITouch);
            continuingTouch = default(sp2dUITouch);
            frameTouch = default(sp2dUITouch);
            hitUIItem = null;
            bool began = false, continuing = false, anyPress = false;

            if (inputEnabled)
            {
                int touchCount = Input.touchCount;
                if (touchCount > 0)
                {
                    for (int i = 0; i < touchCount; ++i)
                    {
                        Touch touch = Input.GetTouch(i);
                        if (touch.phase == TouchPhase.Began)
                        {
                            beganTouch = new sp2dUITouch(touch);
                            began = true;
                            anyPress = true;
                        }
                        else if (pressedUIItem != null && touch.fingerId == pressTouch.FingerId)
                        {
                            continuingTouch = new sp2dUITouch(touch);
                            continuing = true;
                        }
                    }
                    checkForHovers = false;
                }
                else if (Input.GetMouseButtonDown(0))
                {
                    beganTouch = MouseTouch(TouchPhase.Began, Vector2.zero, 0f);
                    began = true;
                    anyPress = true;
                }
                else if (Input.GetMouseButton(0) || Input.GetMouseButtonUp(0))
                {
                    Vector2 delta = pressedUIItem != null ? pressTouch.Position - MousePosition() : Vector2.zero;
                    continuingTouch = MouseTouch(HeldMousePhase(delta), delta, sp2dUIClock.DeltaTime);
                    continuing = true;
                }
            }

            if (began)
                frameTouch = beganTouch;
            else if (continuing)
                frameTouch = continuingTouch;

            if (began || continuing)
            {
                hitUIItem = RaycastForUIItem(frameTouch.Position);
                if (frameTouch.Phase == TouchPhase.Began)
                {
                    if (pressedUIItem != null)
                    {
                        pressedUIItem.CurrentOverItem(hitUIItem);
                        if (pressedUIItem != hitUIItem)
                        {
                            pressedUIItem.Release();
                            pressedUIItem = null;
                        }
                        else
                            pressTouch = frameTouch;
                    }
                    if (hitUIItem != null)
                        hitUIItem.Press(frameTouch);
                    pressedUIItem = hitUIItem;
                    pressTouch = frameTouch;
                }
                else if (frameTouch.Phase == TouchPhase.Ended)
                {
                    if (pressedUIItem != null)
                    {
                        pressedUIItem.CurrentOverItem(hitUIItem);
                        pressedUIItem.UpdateTouch(frameTouch);
                        pressedUIItem.Release();
                        pressedUIItem = null;
                    }
                }
                else if (pressedUIItem != null)
                {
                    pressedUIItem.CurrentOverItem(hitUIItem);
                    pressedUIItem.UpdateTouch(frameTouch);
                }
            }
            else if (pressedUIItem != null)
            {
                // Over nothing first, so this release raises no click.
                pressedUIItem.CurrentOverItem(null);
                pressedUIItem.Release();
                pressedUIItem = null;
            }

            if (checkForHovers)
                CheckHover(began, continuing);

            if (anyPress && onPressBegan != null)
                onPressBegan();
        }

        void CheckHover(bool began, bool continuing)
        {
            if (inputEnabled)
            {
                if (!began && !continuing && hitUIItem == null && !Input.GetMouseButton(0))
                    hitUIItem = RaycastForUIItem(MousePosition());
                else if (Input.GetMouseButton(0))
                    hitUIItem = null;
            }
            if (hitUIItem != null && hitUIItem.isHoverEnabled)
            {
                if (!hitUIItem.HoverOver(overUIItem) && overUIItem != null)
                    overUIItem.HoverOut(hitUIItem);
                overUIItem = hitUIItem;
            }
            else if (overUIItem != null)
                overUIItem.HoverOut(null);
        }

        // Multi-touch mode: up to five presses, each followed by its own finger; no hover.
        void CheckMultiTouchInputs()
        {
            touchSlotCount = 0;
            bool anyPress = false;

            if (inputEnabled)
            {
                int touchCount = Input.touchCount;
                if (touchCount > 0)
                {
                    for (int i = 0; i < touchCount && touchSlotCount < sp2dUIConstants.kMaxTouches; ++i)
                        touchSlots[touchSlotCount++] = new sp2dUITouch(Input.GetTouch(i));
                }
                else if (Input.GetMouseButtonDown(0))
                {
                    touchSlots[touchSlotCount++] = MouseTouch(TouchPhase.Began, Vector2.zero, 0f);
                    mousePressPosition = MousePosition();
                }
                else if (Input.GetMouseButton(0) || Input.GetMouseButtonUp(0))
                {
                    Vector2 delta = mousePressPosition - MousePosition();
                    touchSlots[touchSlotCount++] = MouseTouch(HeldMousePhase(delta), delta, sp2dUIClock.DeltaTime);
                }
            }

            for (int i = 0; i < touchSlotCount; ++i)
                touchHitItems[i] = RaycastForUIItem(touchSlots[i].Position);

            for (int p = 0; p < pressedUIItems.Count; ++p)
            {
                examinedPressItem = pressedUIItems[p];
                if (examinedPressItem == null)
                {
                    // A destroyed item can never be released, so it leaves the list instead of staying forever.
                    pressedUIItems.RemoveAt(p--);
                    continue;
                }
                int slot = SlotOfFinger(examinedPressItem.Touch.FingerId);
                if (slot < 0)
                {
                    examinedPressItem.CurrentOverItem(null);
                    examinedPressItem.Release();
                    pressedUIItems.RemoveAt(p--);
                    continue;
                }
                matchedTouch = touchSlots[slot];
                matchedHitItem = touchHitItems[slot];
                if (matchedTouch.Phase == TouchPhase.Began)
                {
                    examinedPressItem.CurrentOverItem(matchedHitItem);
                    if (examinedPressItem != matchedHitItem)
                    {
                        examinedPressItem.Release();
                        pressedUIItems.RemoveAt(p--);
                    }
                }
                else if (matchedTouch.Phase == TouchPhase.Ended)
                {
                    examinedPressItem.CurrentOverItem(matchedHitItem);
                    examinedPressItem.UpdateTouch(matchedTouch);
                    examinedPressItem.Release();
                    pressedUIItems.RemoveAt(p--);
                }
                else
                {
                    examinedPressItem.CurrentOverItem(matchedHitItem);
                    examinedPressItem.UpdateTouch(matchedTouch);
                }
            }

            for (int i = 0; i < touchSlotCount; ++i)
            {
                if (touchSlots[i].Phase != TouchPhase.Began)
                    continue;
                anyPress = true;
                sp2dUIItem hit = touchHitItems[i];
                if (hit != null && hit.Press(touchSlots[i]))
                    pressedUIItems.Add(hit);
            }

            if (anyPress && onPressBegan != null)
                onPressBegan();
        }

        int SlotOfFinger(int fingerId)
        {
            for (int i = 0; i < touchSlotCount; ++i)
                if (touchSlots[i].FingerId == fingerId)
                    return i;
            return -1;
        }
    }
}
