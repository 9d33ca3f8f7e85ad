using System.Collections;

// What game code may do with a tween or a sequence.
public interface ILerpworkTween
{
    string id { get; set; }
    int intId { get; set; }
    bool autoKill { get; set; }
    bool enabled { get; set; }
    float timeScale { get; set; }
    int loops { get; set; }
    LerpworkLoopKind loopKind { get; set; }
    float position { get; set; }
    float duration { get; }
    float fullDuration { get; }
    float elapsed { get; }
    float fullElapsed { get; }
    LerpworkUpdateKind updateKind { get; }
    int completedLoops { get; }
    bool isEmpty { get; }
    bool isReversed { get; }
    bool isLoopingBack { get; }
    bool isPaused { get; }
    bool hasStarted { get; }
    bool isComplete { get; }
    bool isSequenced { get; }

    void Kill();
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause();
    void Rewind();
    void Restart();
    void Reverse(bool forcePlay);
    void Complete();
    bool GoTo(float time);
    bool GoToAndPlay(float time);
    IEnumerator WaitForCompletion();
    IEnumerator WaitForRewind();
    void ApplyCallback(LerpworkCallbackKind kind, TweenCallback callback);
    void ApplyCallback(LerpworkCallbackKind kind, TweenEventCallback callback, params object[] parameters);
    bool IsTweening(object target);
    bool IsLinkedTo(object target);
}
