// The two callback shapes a tween stores: without arguments, and with the event that raised it.
public delegate void TweenCallback();

public delegate void TweenEventCallback(TweenEvent tweenEvent);
