// The callbacks a tween raises. PluginOverwritten exists only on single-target tweens.
public enum LerpworkCallbackKind
{
    Start = 0,
    Update = 1,
    StepComplete = 2,
    Complete = 3,
    Pause = 4,
    Play = 5,
    Rewound = 6,
    PluginOverwritten = 7,
}
