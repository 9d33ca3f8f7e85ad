using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The throws' and strikes' tests: a hero with plenty of HP, enemies that face it from the right, pooled
    // animated objects, and a run that records each window's opening and closing against the frames' clock.
    public class EnemyMoveFixture : ActionFixture
    {
        protected const float kLead = -0.449f; // the cue's default lead on the strike
        protected BattleCharacter hero;
        protected float moveEnded = -1f; // the time from its start at which the last run move ended

        protected void MakeHero() { hero = MakeFighter("Hero", false, 1000); }

        protected T Enemy<T>(string name) where T : BattleCharacter
        {
            T enemy = BuildCharacter<T>(name, true, 100);
            enemy.stats.values.attack = 10;
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            enemy.facingSource.SetFacing(Direction.Left);
            AddClip(enemy.animation, "Idle", 10);
            return enemy;
        }

        protected GameObject AnimatedPrefab(string name, int frames, int count)
        {
            return AnimatedPrefab(name, frames, count, kFrame);
        }

        protected GameObject AnimatedPrefab(string name, int frames, int count, float frameSeconds)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, frameSeconds);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(prefab, count);
            return prefab;
        }

        // One window: the times from the move's start at which it opened and closed (-1 while open).
        protected class Window
        {
            public float opened, closed = -1f;
        }

        // Runs the move for frames frames, tapping in the listed windows (numbered from 0) in the frame
        // after each opened; watch, when given, runs after every frame.
        protected List<Window> Run(BattleAction action, int frames, int[] tapWindows, System.Action watch = null)
        {
            var windows = new List<Window>();
            var taps = new List<int>(tapWindows ?? new int[0]);
            float start = Time.time;
            bool wasOpen = false;
            moveEnded = -1f;
            controller.StartCoroutine(Tracked(action, start));
            for (int i = 0; i < frames; ++i)
            {
                if (action.IsWindowOpen() && taps.Remove(windows.Count - 1))
                    Tap();
                else
                    Step(1);
                bool open = action.IsWindowOpen();
                if (open && !wasOpen)
                    windows.Add(new Window {opened = Time.time - start});
                if (!open && wasOpen)
                    windows[windows.Count - 1].closed = Time.time - start;
                wasOpen = open;
                if (watch != null)
                    watch();
            }
            return windows;
        }

        IEnumerator Tracked(BattleAction action, float start)
        {
            yield return controller.StartCoroutine(action.Perform());
            moveEnded = Time.time - start;
        }

        protected List<Window> Run(BattleAction action, int frames, params int[] tapWindows)
        {
            return Run(action, frames, tapWindows, null);
        }
    }
}
