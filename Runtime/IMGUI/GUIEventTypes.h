#pragma once
// Event-type numbers shared by the native GUI and the managed Event.
enum GUIEventType
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIPointerClassA = 9,
    kGUIPointerClassB = 10,
    kGUIIgnore = 11,
    kGUIUsed = 12,
    kGUIPointerClassC = 15,
};

// Focus kinds of a control-id request: 0 native, 1 keyboard, 2 passive; any other value counts as focusable.
enum GUIFocusType
{
    kGUIFocusNative = 0,
    kGUIFocusKeyboard = 1,
    kGUIFocusPassive = 2,
};
