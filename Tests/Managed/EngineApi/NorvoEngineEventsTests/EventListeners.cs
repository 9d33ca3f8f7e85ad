using System.Collections.Generic;
using System.Reflection;
using NorvoEngine;
using NorvoEngine.Events;

namespace NorvoTests
{
    public class FloatEvent : NorvoEvent<float> { }

    public class PairEvent : NorvoEvent<int, string> { }

    // Writes what it receives into a shared journal, "name:value" per call.
    public class EventListener : MonoBehaviour
    {
        public static readonly List<string> journal = new List<string>();

        void OnVoid() { journal.Add(name + ":void"); }
        void OnInt(int value) { journal.Add(name + ":int " + value); }
        void OnFloat(float value) { journal.Add(name + ":float " + value); }
        void OnString(string value) { journal.Add(name + ":string " + (value ?? "null")); }
        void OnBool(bool value) { journal.Add(name + ":bool " + value); }
        void OnObject(Object value) { journal.Add(name + ":object " + (value == null ? "null" : value.name)); }
        void OnTransform(Transform value) { journal.Add(name + ":transform " + (value == null ? "null" : value.name)); }
        void OnlyFloat(float value) { journal.Add(name + ":onlyfloat " + value); }
        static void StaticVoid() { journal.Add("static"); }
    }

    // The stored records of an event, which only the engine's own editing reaches.
    static class Persistent
    {
        public static PersistentCallGroup Group(NorvoEventBase theEvent)
        {
            FieldInfo field = typeof(NorvoEventBase).GetField("m_PersistentCalls", BindingFlags.Instance | BindingFlags.NonPublic);
            return (PersistentCallGroup)field.GetValue(theEvent);
        }

        public static PersistentCall Add(NorvoEventBase theEvent)
        {
            PersistentCallGroup group = Group(theEvent);
            group.AddListener();
            return group.GetListener(group.Count - 1);
        }

        public static void SetStored(ArgumentCache arguments, string field, object value)
        {
            typeof(ArgumentCache).GetField(field, BindingFlags.Instance | BindingFlags.NonPublic).SetValue(arguments, value);
        }
    }
}
