using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The battle HUD's rated tap: Measure runs a marker out from 0 toward maxDistance over seconds and
    // stops it at the first tap the caller reports; the stopped distance against goal gives a rating
    // 0 (best) to 3 through kRatingBands. ShowRating then shows a result text at a size for showSeconds.
    // Pooled.
    public class RatingDisplay : MonoBehaviour
    {
        // The largest miss, as a fraction of the goal, of ratings 0, 1 and 2; anything more is rating 3.
        public static readonly float[] kRatingBands = { 0.05f, 0.15f, 0.3f };

        public Transform marker;
        public sp2dTextMesh resultText;
        public float maxDistance = 100f;
        public float goal = 80f;
        public float seconds = 1.5f;     // from 0 to maxDistance
        public float showSeconds = 1f;
        public float distance;
        public int rating = 3;

        public static int RatingFor(float stopped, float goal)
        {
            float miss = goal > 0f ? Mathf.Abs(stopped - goal) / goal : 1f;
            for (int r = 0; r < kRatingBands.Length; ++r)
                if (miss <= kRatingBands[r])
                    return r;
            return kRatingBands.Length;
        }

        public IEnumerator Measure(Func<bool> tapped)
        {
            gameObject.SetActive(true);
            float elapsed = 0f;
            distance = 0f;
            while (elapsed < seconds && !(tapped != null && tapped()))
            {
                yield return null;
                elapsed += Time.deltaTime;
                distance = maxDistance * Mathf.Clamp01(elapsed / seconds);
                if (marker)
                    marker.localPosition = new Vector3(distance, 0f, 0f);
            }
            rating = RatingFor(distance, goal);
        }

        public IEnumerator ShowRating(string text, int size)
        {
            if (resultText)
            {
                resultText.gameObject.SetActive(true);
                resultText.SetText(text);
                resultText.transform.localScale = Vector3.one * (size / 36f);
            }
            yield return new WaitForSeconds(showSeconds);
            if (resultText)
                resultText.gameObject.SetActive(false);
        }
    }
}
