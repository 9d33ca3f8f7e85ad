using System.Collections.Generic;
using NorvoEngine;

// Tweens, empty intervals and callbacks on one time line, played as one tween. Every advance sets each
// child to its local time with a go-to; children leave the manager's registry when added, so only the
// sequence drives them, and it kills them with itself.
//   LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(2));
//   sequence.Append(Lerpwork.To(...)); sequence.AppendInterval(0.5f); sequence.Play();
// A sequence is registered and paused from birth; one still without items at the next pass of its
// update kind ends there. Main thread only; callbacks run inside the advance.
public partial class LerpworkSequence : LerpworkTween
{
    // Ordered by start time; null until the first item and after a kill. Every change of the list
    // calls ItemsChanged.
    internal List<LerpworkSequenceItem> m_Items;
    // m_Items as an array for the advance's walks over the children, which then spend no call on the
    // list per item; made by the first walk after a change of the list, null until then.
    LerpworkSequenceItem[] m_ItemArray;
    // m_ItemArray's start times never decrease from one item to the next (none is not a number): a walk
    // from either end may stop at the first item on the other side of the position.
    bool m_ItemArrayInOrder;
    internal bool m_HasCallbacks;
    // The loop shift last handed to the children (incremental loops).
    internal int m_PrevIncrementalLoops;
    // Seconds: elapsed at the end of the previous advance.
    internal float m_PrevElapsed;

    public LerpworkSequence() : this(null) { }

    public LerpworkSequence(LerpworkSequenceParams parameters)
    {
        if (parameters != null)
            parameters.ApplyToSequence(this);
        m_IsPaused = true;
        Lerpwork.RegisterSequence(this);
    }

    // Kills the children and drops the items; the sequence stays registered and empty.
    public void Reset(LerpworkSequenceParams parameters)
    {
        KillWith(false);
        Reset();
        m_HasCallbacks = false;
        m_PrevIncrementalLoops = 0;
        m_IsDestroyed = false;
        if (parameters != null)
            parameters.ApplyToSequence(this);
        m_IsPaused = true;
    }

    // The adding calls return the sequence's duration afterwards, in seconds.
    public float Append(LerpworkTween tween) { return AppendItem(tween, 0f); }
    public float AppendInterval(float duration) { return AppendItem(null, duration); }
    public float Prepend(LerpworkTween tween) { return PrependItem(tween, 0f); }
    public float PrependInterval(float duration) { return PrependItem(null, duration); }
    public float Insert(float time, LerpworkTween tween) { return InsertItem(time, tween, 0f); }

    public void AppendCallback(TweenCallback callback) { InsertCallback(m_Duration, callback, null, null); }

    public void AppendCallback(TweenEventCallback callback, params object[] parameters)
    {
        InsertCallback(m_Duration, null, callback, parameters);
    }

    public void AppendCallback(GameObject receiver, string methodName, object value, SendMessageOptions options)
    {
        InsertCallback(m_Duration, receiver, methodName, value, options);
    }

    public void InsertCallback(float time, TweenCallback callback) { InsertCallback(time, callback, null, null); }

    public void InsertCallback(float time, TweenEventCallback callback, params object[] parameters)
    {
        InsertCallback(time, null, callback, parameters);
    }

    public void InsertCallback(float time, GameObject receiver, string methodName, object value,
                               SendMessageOptions options)
    {
        InsertCallback(time, null, Lerpwork.SendMessageCallback, new object[] {receiver, methodName, value, options});
    }

    // A null tween makes an interval of the given duration.
    public float InsertItem(float time, LerpworkTween tween, float duration)
    {
        LerpworkSequenceItem item = NewItem(time, tween, duration);
        if (m_Items == null)
        {
            m_Items = new List<LerpworkSequenceItem>();
            m_Items.Add(item);
            m_Duration = time + item.Duration;
        }
        else
        {
            m_Items.Insert(InsertionIndex(time), item);
            float end = time + item.Duration;
            if (end > m_Duration)
                m_Duration = end;
        }
        ItemsChanged();
        return Grown();
    }

    float AppendItem(LerpworkTween tween, float duration)
    {
        if (m_Items == null)
            return tween != null ? Insert(0f, tween) : InsertItem(0f, null, duration);
        LerpworkSequenceItem item = NewItem(m_Duration, tween, duration);
        m_Items.Add(item);
        ItemsChanged();
        m_Duration += item.Duration;
        return Grown();
    }

    float PrependItem(LerpworkTween tween, float duration)
    {
        if (m_Items == null)
            return tween != null ? Insert(0f, tween) : InsertItem(0f, null, duration);
        LerpworkSequenceItem item = NewItem(0f, tween, duration);
        float shift = item.Duration;
        for (int i = 0; i < m_Items.Count; ++i)
            m_Items[i].m_StartTime += shift;
        m_Items.Insert(0, item);
        ItemsChanged();
        m_Duration += shift;
        return Grown();
    }

    // The duration does not change: a callback beyond the end fires only once later items reach it.
    void InsertCallback(float time, TweenCallback callback, TweenEventCallback withEvent, object[] parameters)
    {
        m_HasCallbacks = true;
        LerpworkSequenceItem item = new LerpworkSequenceItem(time, callback, withEvent, parameters);
        if (m_Items == null)
        {
            m_Items = new List<LerpworkSequenceItem>();
            m_Items.Add(item);
        }
        else
        {
            m_Items.Insert(InsertionIndex(time), item);
        }
        ItemsChanged();
        m_IsEmpty = false;
    }

    // Before the first item at or after the time, so a new item goes before those already there.
    int InsertionIndex(float time)
    {
        for (int i = 0; i < m_Items.Count; ++i)
        {
            if (m_Items[i].m_StartTime >= time)
                return i;
        }
        return m_Items.Count;
    }

    LerpworkSequenceItem NewItem(float time, LerpworkTween tween, float duration)
    {
        if (tween == null)
            return new LerpworkSequenceItem(time, duration);
        Adopt(tween);
        return new LerpworkSequenceItem(time, tween);
    }

    // The tween leaves the registry without being killed; a speed-based tweener needs its duration now.
    void Adopt(LerpworkTween tween)
    {
        Lerpwork.Unregister(tween);
        tween.m_Parent = this;
        LerpworkTweener tweener = tween as LerpworkTweener;
        if (tweener != null && tweener.m_SpeedBased)
            tweener.RefreshSpeedDuration();
    }

    float Grown()
    {
        SetFullDuration();
        m_IsEmpty = false;
        return m_Duration;
    }

    void ItemsChanged() { m_ItemArray = null; }

    // Called by the overwrite manager; an emptied sequence leaves its parent and kills itself.
    internal void RemoveChild(LerpworkTween tween)
    {
        if (m_Items == null)
            return;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            if (m_Items[i].m_Kind == LerpworkSequenceItemKind.Tween && ReferenceEquals(m_Items[i].m_Tween, tween))
            {
                m_Items.RemoveAt(i);
                ItemsChanged();
                break;
            }
        }
        if (m_Items.Count > 0)
            return;
        if (m_Parent != null)
            m_Parent.RemoveChild(this);
        KillWith(m_Parent == null);
    }

    internal override bool ignoreCallbacks
    {
        get { return m_IgnoreCallbacks; }
        set
        {
            m_IgnoreCallbacks = value;
            if (m_Items == null)
                return;
            for (int i = 0; i < m_Items.Count; ++i)
            {
                if (m_Items[i].m_Tween != null)
                    m_Items[i].m_Tween.ignoreCallbacks = value;
            }
        }
    }

    internal override void SetIncremental(int loopCount)
    {
        if (m_Items == null)
            return;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            if (m_Items[i].m_Tween != null)
                m_Items[i].m_Tween.SetIncremental(loopCount);
        }
    }

    internal override void KillWith(bool autoRemove)
    {
        if (!m_IsDestroyed)
        {
            List<LerpworkSequenceItem> items = m_Items;
            m_Items = null;
            ItemsChanged();
            for (int i = 0; items != null && i < items.Count; ++i)
            {
                if (items[i].m_Tween != null)
                    items[i].m_Tween.KillWith(false);
            }
        }
        base.KillWith(autoRemove);
    }
}
