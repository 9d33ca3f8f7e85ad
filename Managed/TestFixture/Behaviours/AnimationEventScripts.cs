// Receivers of animation events for the native event-call tests: each records what it receives in Journal.
using System.Collections;
using System.Globalization;
using NorvoEngine;

namespace Game
{
    public enum EventMood { Calm, Angry }

    public class AnimationEventReceiver : MonoBehaviour
    {
        void Step() { Journal.Add("Step"); }
        void Speed(float value) { Journal.Add("Speed " + value.ToString(CultureInfo.InvariantCulture)); }
        void Count(int value) { Journal.Add("Count " + value); }
        void Say(string text) { Journal.Add("Say " + text); }
        void Mood(EventMood mood) { Journal.Add("Mood " + mood); }
        void Pair(int first, int second) { Journal.Add("Pair"); }
        void Got(AnimationEvent record) { Journal.Add(record != null ? "Got an event" : "Got null"); }
        void Take(Object target) { Journal.Add(target == null ? "Take null" : "Take " + target.name); }
        void Refuse(double value) { Journal.Add("Refuse"); }
        IEnumerator Later()
        {
            Journal.Add("Later begins");
            yield return null;
            Journal.Add("Later ends");
        }
    }

    // A second receiver on the same game object, to show the call reaches every script in order.
    public class SecondEventReceiver : MonoBehaviour
    {
        void Step() { Journal.Add("Second Step"); }
    }
}
