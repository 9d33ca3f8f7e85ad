using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AudioEffectApiTests : SceneFixture
    {
        // Filters need a source (or listener) on their game object.
        Component Add(Type type)
        {
            GameObject gameObject = Make(type.Name);
            if (type != typeof(AudioReverbZone))
                gameObject.AddComponent<AudioSource>();
            return gameObject.AddComponent(type);
        }

        T Add<T>() where T : Component
        {
            return (T)Add(typeof(T));
        }

        [Test]
        public void ChorusFeedbackAlwaysReadsZero()
        {
            AudioChorusFilter chorus = Add<AudioChorusFilter>();
            chorus.feedback = 0.7f;
            Assert.AreEqual(0.0f, chorus.feedback);
            chorus.delay = 12.5f;
            Assert.AreEqual(12.5f, chorus.delay);
        }

        [TestCase(-5.0f, 0.0f)]
        [TestCase(250.7f, 250.0f)]
        [TestCase(5000.9f, 5000.0f)]
        public void EchoDelayIsAWholeNumberOfMilliseconds(float written, float read)
        {
            AudioEchoFilter echo = Add<AudioEchoFilter>();
            echo.delay = written;
            Assert.AreEqual(read, echo.delay);
        }

        [Test]
        public void FilterSettersStoreOutOfRangeValuesAsGiven()
        {
            AudioLowPassFilter lowPass = Add<AudioLowPassFilter>();
            lowPass.cutoffFrequency = 50000;
            lowPass.lowpassResonaceQ = float.NaN;
            Assert.AreEqual(50000.0f, lowPass.cutoffFrequency);
            Assert.IsNaN(lowPass.lowpassResonaceQ);
            AudioHighPassFilter highPass = Add<AudioHighPassFilter>();
            highPass.highpassResonaceQ = 0.5f;
            Assert.AreEqual(0.5f, highPass.highpassResonaceQ);
            AudioDistortionFilter distortion = Add<AudioDistortionFilter>();
            distortion.distortionLevel = 2;
            Assert.AreEqual(2.0f, distortion.distortionLevel);
        }

        [Test]
        public void AReverbFilterPresetRulesTheRoomUntilTheUserPreset()
        {
            AudioReverbFilter reverb = Add<AudioReverbFilter>();
            Assert.AreEqual(AudioReverbPreset.User, reverb.reverbPreset);
            Assert.AreEqual(10.0f, reverb.roomRolloff);
            reverb.reverbPreset = AudioReverbPreset.Livingroom;
            reverb.room = -500;
            reverb.dryLevel = -200;
            Assert.AreEqual(-1000.0f, reverb.room);
            Assert.AreEqual(-200.0f, reverb.dryLevel);
            reverb.reverbPreset = AudioReverbPreset.User;
            Assert.AreEqual(-6000.0f, reverb.roomHF, "preset 5's values stay");
            reverb.room = -500;
            Assert.AreEqual(-500.0f, reverb.room);
            reverb.reverbPreset = (AudioReverbPreset)(-4);
            Assert.AreEqual(AudioReverbPreset.User, reverb.reverbPreset);
        }

        [Test]
        public void AZoneClampsWhatScriptsWrite()
        {
            AudioReverbZone zone = Add<AudioReverbZone>();
            Assert.AreEqual(10.0f, zone.minDistance);
            Assert.AreEqual(15.0f, zone.maxDistance);
            Assert.AreEqual(AudioReverbPreset.Generic, zone.reverbPreset);
            Assert.AreEqual(-1000, zone.room);
            zone.maxDistance = 5;
            Assert.AreEqual(10.0f, zone.maxDistance);
            zone.minDistance = 20;
            Assert.AreEqual(20.0f, zone.maxDistance);
            zone.room = -20000;
            Assert.AreEqual(-10000, zone.room);
            zone.reflections = 5000;
            Assert.AreEqual(1000, zone.reflections);
            zone.reflectionsDelay = 0.05f;
            zone.reverbDelay = 0.05f;
            Assert.AreEqual(0.05f, zone.reflectionsDelay);
            Assert.AreEqual(0.05f, zone.reverbDelay);
            zone.roomRolloffFactor = 3;
            Assert.AreEqual(3.0f, zone.roomRolloffFactor);
        }

        static readonly Type[] EffectTypes = {
            typeof(AudioReverbZone), typeof(AudioLowPassFilter), typeof(AudioHighPassFilter),
            typeof(AudioDistortionFilter), typeof(AudioEchoFilter), typeof(AudioChorusFilter), typeof(AudioReverbFilter),
        };

        [Test]
        public void EveryMemberOfADestroyedComponentRaisesNullReference()
        {
            foreach (Type type in EffectTypes)
            {
                Component component = Add(type);
                Assert.IsNotNull(component, type.Name);
                NorvoEngine.Object.DestroyImmediate(component);
                PropertyInfo[] properties = type.GetProperties(BindingFlags.Instance | BindingFlags.Public |
                                                               BindingFlags.DeclaredOnly);
                Assert.IsNotEmpty(properties, type.Name);
                foreach (PropertyInfo property in properties)
                {
                    object value = property.PropertyType.IsEnum ? Enum.ToObject(property.PropertyType, 1)
                                                                : Convert.ChangeType(1, property.PropertyType);
                    var get = Assert.Throws<TargetInvocationException>(() => property.GetValue(component, null));
                    Assert.IsInstanceOf<NullReferenceException>(get.InnerException, type.Name + "." + property.Name);
                    var set = Assert.Throws<TargetInvocationException>(() => property.SetValue(component, value, null));
                    Assert.IsInstanceOf<NullReferenceException>(set.InnerException, type.Name + "." + property.Name);
                }
            }
        }
    }
}
