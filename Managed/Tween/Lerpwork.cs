using System.Collections.Generic;
using NorvoEngine;

// The tweening library's manager: library-wide defaults, the registry of running tweens and the calls
// that control them, and the component on a hidden host object whose engine messages advance every
// registered tween once per engine step of its update kind.
//   Lerpwork.Init(true);                 // optional: keep the host even while nothing runs
//   tween.Play(); ... Lerpwork.Kill(target);
// The host is created with the first registration (or by Init with keep-host), survives scene loads,
// and goes at the end of the pass that empties the registry. A tween inside a sequence is not
// registered: its sequence drives it. Main thread only; kills and Complete callbacks requested during a
// pass wait for its end.
public partial class Lerpwork : MonoBehaviour
{
    const string kHostName = "Lerpwork";
    // The editor's host name, with the number of running tweens.
    const string kCountedHostName = "Lerpwork : {0}";

    // Read when a tween or parameter object is built: a change affects only what is built afterwards.
    public static LerpworkUpdateKind DefaultUpdateKind = LerpworkUpdateKind.Update;
    public static float DefaultTimeScale = 1f;
    public static LerpworkLoopKind DefaultLoopKind = LerpworkLoopKind.Restart;
    public static EaseKind DefaultEase = EaseKind.QuadOut;
    public static float DefaultEaseOvershoot = 1.70158f;
    public static float DefaultEasePeriod = 0f;
    public static bool ShowPathGizmos;
    // 0 logs no warnings, 1 all but the verbose ones, 2 every warning.
    public static int WarningLevel = 2;

    static bool s_Initialized;
    static bool s_IsEditor;
    static bool s_KeepHost;
    static bool s_NameHostByCount;
    static bool s_Quitting;
    static bool s_InUpdateLoop;
    // Registration order; null before the first registration and after Clear.
    static TweenRegistry s_Running;
    // The last registry dropped outside a pass, emptied, for the next one (a pass holds its registry).
    static TweenRegistry s_SpareRegistry;
    // Seconds of real time at the previous real-time step.
    static float s_LastRealTime;
    static OverwriteManager s_Overwriter;
    static GameObject s_HostObject;
    static Lerpwork s_HostComponent;

    internal static OverwriteManager Overwriter { get { return s_Overwriter; } }
    internal static GameObject HostObject { get { return s_HostObject; } }
    internal static Lerpwork HostComponent { get { return s_HostComponent; } }
    internal static bool Initialized { get { return s_Initialized; } }
    internal static bool KeepHost { get { return s_KeepHost; } }
    internal static bool IsEditor { get { return s_IsEditor; } }

    // True while StepAll walks the registry.
    internal static bool InUpdateLoop { get { return s_InUpdateLoop; } set { s_InUpdateLoop = value; } }

    public static void Init() { Init(false, true, false); }
    public static void Init(bool keepHost) { Init(keepHost, true, false); }

    // Only the first call counts: later ones never change the options.
    public static void Init(bool keepHost, bool nameHostByCount, bool useOverwriter)
    {
        if (s_Initialized)
            return;
        s_Initialized = true;
        s_IsEditor = Application.isEditor;
        s_KeepHost = keepHost;
        s_NameHostByCount = nameHostByCount;
        if (useOverwriter)
            s_Overwriter = new OverwriteManager();
        if (s_KeepHost && s_HostObject == null)
        {
            CreateHost();
            UpdateHostName();
        }
    }

    // Adds the tween at the end of the registry, creating the host and the registry when missing.
    internal static void Register(LerpworkTween tween)
    {
        if (s_HostObject == null)
            CreateHost();
        if (s_Running == null)
        {
            s_Running = s_SpareRegistry ?? new TweenRegistry();
            s_SpareRegistry = null;
            s_HostComponent.StartRealTimeLoop();
        }
        s_Running.Add(tween);
        UpdateHostName();
    }

    internal static void RegisterSequence(LerpworkSequence sequence)
    {
        if (!s_Initialized)
            Init();
        Register(sequence);
    }

    // Removes the first entry that is this tween, without killing it.
    internal static void Unregister(LerpworkTween tween)
    {
        if (s_Running == null)
            return;
        for (int i = 0; i < s_Running.Count; ++i)
        {
            if (ReferenceEquals(s_Running[i], tween))
            {
                s_Running.RemoveAt(i);
                return;
            }
        }
    }

    // Back to the state before the first Init, the host destroyed at once and the registry dropped
    // without killing its tweens. For tests, which need every start-up path in one process.
    internal static void ResetLibrary()
    {
        if (s_HostComponent != null)
            s_HostComponent.StopAllCoroutines();
        GameObject host = s_HostObject;
        s_Running = null;
        TweenRegistry.NoteChange();
        s_SpareRegistry = null;
        s_HostObject = null;
        s_HostComponent = null;
        if (host != null)
            DestroyImmediate(host);
        s_KeepHost = false;
        s_Initialized = s_IsEditor = s_NameHostByCount = s_Quitting = s_InUpdateLoop = false;
        s_Overwriter = null;
        s_LastRealTime = 0f;
        s_PendingRemovals.Clear();
        s_DeferredCompletes.Clear();
        PluginRecycler.Reset();
        DefaultUpdateKind = LerpworkUpdateKind.Update;
        DefaultTimeScale = 1f;
        DefaultLoopKind = LerpworkLoopKind.Restart;
        DefaultEase = EaseKind.QuadOut;
        DefaultEaseOvershoot = 1.70158f;
        DefaultEasePeriod = 0f;
        ShowPathGizmos = false;
        WarningLevel = 2;
    }

    static void CreateHost()
    {
        s_HostObject = new GameObject(kHostName);
        s_HostComponent = s_HostObject.AddComponent<Lerpwork>();
        DontDestroyOnLoad(s_HostObject);
    }

    // In the editor only.
    static void UpdateHostName()
    {
        if (s_IsEditor && s_NameHostByCount && !s_Quitting && s_HostObject != null)
            s_HostObject.name = string.Format(kCountedHostName, Count);
    }

    void StartRealTimeLoop()
    {
        s_LastRealTime = Time.realtimeSinceStartup;
        // The first real-time step comes one frame after registration and covers the time since.
        StartCoroutine(s_RealTimeStartup.Begin(this));
    }

    void Update() { StepFrame(LerpworkUpdateKind.Update, Time.deltaTime); }
    void LateUpdate() { StepFrame(LerpworkUpdateKind.LateUpdate, Time.deltaTime); }
    void FixedUpdate() { StepFrame(LerpworkUpdateKind.FixedUpdate, Time.fixedDeltaTime); }

    static void StepFrame(LerpworkUpdateKind kind, float elapsed)
    {
        if (s_Running == null)
            return;
        StepAll(kind, elapsed);
        ClearIfIdle();
    }

    // A host destroyed by something else drops its tweens without killing them; the next registration
    // makes a new host.
    void OnDestroy()
    {
        if (!s_Quitting && this == s_HostComponent)
            Clear();
    }

    void OnApplicationQuit() { s_Quitting = true; }

    // The callback of the message-sending callback forms: the event's parameters are the game object,
    // the method name, the value (may be null) and the boxed send-message option.
    internal static void SendMessageCallback(TweenEvent tweenEvent)
    {
        object[] parameters = tweenEvent.parameters;
        if (parameters == null || parameters.Length < 4)
            return;
        GameObject receiver = parameters[0] as GameObject;
        if (receiver == null)
            return;
        string methodName = parameters[1] as string;
        SendMessageOptions options =
            parameters[3] is SendMessageOptions ? (SendMessageOptions)parameters[3] : SendMessageOptions.RequireReceiver;
        if (parameters[2] != null)
            receiver.SendMessage(methodName, parameters[2], options);
        else
            receiver.SendMessage(methodName, options);
    }
}
