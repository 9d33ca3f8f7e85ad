using System;
using System.Collections;
using System.Globalization;
using System.IO;
using NorvoEngine;
using Persistence.Cloud;

namespace Persistence.Examples
{
    // Saves five objects' transforms (and the bodies' motion) to one cloud document and puts them back;
    // keeps a small visit record in the cloud key-value store. The second object has no body.
    public class CloudSceneStateDemo : MonoBehaviour
    {
        public const int ObjectCount = 5;
        const int BodilessIndex = 1;
        const int TransformFloats = 9;
        const int MotionFloats = 6;

        public GameObject[] objects = new GameObject[ObjectCount];
        public string status = "";
        public string platformVisit = "";
        public string visit = "";
        public int startCount;

        void Start() { RecordVisit(); }

        // Back from the background counts as another start.
        void OnApplicationPause(bool paused)
        {
            if (!paused)
                RecordVisit();
        }

        void OnGUI()
        {
            if (GUILayout.Button(CloudExampleTexts.SaveCaption, GUILayout.Width(160), GUILayout.Height(40)))
                StartCoroutine(Save());
            if (GUILayout.Button(CloudExampleTexts.LoadCaption, GUILayout.Width(160), GUILayout.Height(40)))
                StartCoroutine(Load());
            GUILayout.Label(status);
            GUILayout.Label(visit + " (" + startCount + ")");
        }

        public IEnumerator Save()
        {
            NimbexDocumentOperation write = NimbexDocument.WriteDocument(CloudExampleTexts.SceneStateDocument, Encode(objects));
            while (!write.finished)
                yield return null;
            status = write.success ? CloudExampleTexts.Saved : ErrorText(write.error);
        }

        public IEnumerator Load()
        {
            NimbexDocumentOperation read = NimbexDocument.ReadDocument(CloudExampleTexts.SceneStateDocument);
            while (!read.finished)
                yield return null;
            if (!read.success)
                status = ErrorText(read.error);
            else
                status = Apply((byte[])read.result, objects) ? CloudExampleTexts.Loaded : CloudExampleTexts.Damaged;
        }

        internal static int EncodedLength
        {
            get { return 4 * (ObjectCount * TransformFloats + (ObjectCount - 1) * MotionFloats); }
        }

        // Little-endian floats, object by object: local position, Euler angles and scale, then (but for
        // the second) velocity and angular velocity. A missing object or body writes zeros in its place.
        internal static byte[] Encode(GameObject[] objects)
        {
            using (var stream = new MemoryStream())
            using (var writer = new BinaryWriter(stream))
            {
                for (int i = 0; i < ObjectCount; ++i)
                {
                    GameObject thing = i < objects.Length ? objects[i] : null;
                    Transform place = thing != null ? thing.transform : null;
                    Write(writer, place != null ? place.localPosition : Vector3.zero);
                    Write(writer, place != null ? place.localEulerAngles : Vector3.zero);
                    Write(writer, place != null ? place.localScale : Vector3.zero);
                    if (i == BodilessIndex)
                        continue;
                    Rigidbody body = thing != null ? thing.rigidbody : null;
                    Write(writer, body != null ? body.velocity : Vector3.zero);
                    Write(writer, body != null ? body.angularVelocity : Vector3.zero);
                }
                writer.Flush();
                return stream.ToArray();
            }
        }

        // Puts the saved values back; bytes of the wrong length change nothing and answer false.
        internal static bool Apply(byte[] bytes, GameObject[] objects)
        {
            if (bytes == null || bytes.Length != EncodedLength)
                return false;
            using (var reader = new BinaryReader(new MemoryStream(bytes)))
            {
                for (int i = 0; i < ObjectCount; ++i)
                {
                    GameObject thing = i < objects.Length ? objects[i] : null;
                    Vector3 position = Read(reader), angles = Read(reader), scale = Read(reader);
                    if (thing != null)
                    {
                        thing.transform.localPosition = position;
                        thing.transform.localEulerAngles = angles;
                        thing.transform.localScale = scale;
                    }
                    if (i == BodilessIndex)
                        continue;
                    Vector3 velocity = Read(reader), angularVelocity = Read(reader);
                    Rigidbody body = thing != null ? thing.rigidbody : null;
                    if (body != null)
                    {
                        body.velocity = velocity;
                        body.angularVelocity = angularVelocity;
                    }
                }
            }
            return true;
        }

        internal static string ErrorText(NimbexDocumentError? error)
        {
            switch (error ?? NimbexDocumentError.Unspecified)
            {
            case NimbexDocumentError.NotFound:
                return CloudExampleTexts.NotFoundText;
            case NimbexDocumentError.AlreadyExists:
            case NimbexDocumentError.VersionsNeedCloud:
                return CloudExampleTexts.ConflictText;
            case NimbexDocumentError.ContainerUnavailable:
            case NimbexDocumentError.VersionsChanged:
                return CloudExampleTexts.UnavailableText;
            case NimbexDocumentError.UnknownVersion:
                return CloudExampleTexts.UnknownVersionText;
            case NimbexDocumentError.CopyNeedsCloud:
                return CloudExampleTexts.NeedsCloudText;
            default:
                return CloudExampleTexts.FailedText;
            }
        }

        // The last visit on this platform and anywhere, shown and replaced by now; one more start.
        internal void RecordVisit()
        {
            string platformKey = CloudExampleTexts.PlatformVisitKeyPrefix + Application.platform;
            string now = DateTime.Now.ToString("yyyy-MM-dd HH:mm:ss", CultureInfo.InvariantCulture);
            platformVisit = NimbexData.GetString(platformKey);
            visit = NimbexData.GetString(CloudExampleTexts.VisitKey);
            NimbexData.SetString(platformKey, now);
            NimbexData.SetString(CloudExampleTexts.VisitKey, now);
            startCount = NimbexData.GetInt(CloudExampleTexts.StartCountKey) + 1;
            NimbexData.SetInt(CloudExampleTexts.StartCountKey, startCount);
            NimbexData.Save();
        }

        static void Write(BinaryWriter writer, Vector3 value)
        {
            writer.Write(value.x);
            writer.Write(value.y);
            writer.Write(value.z);
        }

        static Vector3 Read(BinaryReader reader)
        {
            float x = reader.ReadSingle(), y = reader.ReadSingle();
            return new Vector3(x, y, reader.ReadSingle());
        }
    }
}
