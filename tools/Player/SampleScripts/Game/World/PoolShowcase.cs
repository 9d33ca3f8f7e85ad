// The world scene's script: spawns three sparks from the scene's pool, gives the middle one back at the
// pool's next pass and pauses the game; a few frames later it reports what the pool holds, however long the
// level took to load, and waits for the user: Escape or Q quits the player.
using System;
using NorvoEngine;
using World;

public class PoolShowcase : MonoBehaviour
{
    const string kSpark = "Spark";
    const int kFramesBeforeReport = 5;
    GameObject given;
    int frames;

    void Start()
    {
        ObjectPool pool = ObjectPool.GetInstance();
        if (!pool || !pool.HasPrefab(kSpark))
        {
            Console.WriteLine("PoolShowcase: the scene has no pool of sparks");
            enabled = false;
            return;
        }
        for (int i = -1; i <= 1; ++i)
        {
            GameObject spark = pool.Spawn(kSpark, true, new Vector3(3 * i, 0, 0), true);
            if (i == 0)
                given = spark;
        }
        ObjectPool.DespawnStatic(given, false);
        PauseState.GetInstance().Pause();
        Console.WriteLine("PoolShowcase: 3 sparks out, the middle one given back, paused at time scale " + Time.timeScale);
    }

    void Update()
    {
        if (++frames == kFramesBeforeReport)
            Console.WriteLine("PoolShowcase: the pool holds " + ObjectPool.GetInstance().transform.childCount +
                              " sparks, the middle one active: " + given.activeSelf);
        else if (frames > kFramesBeforeReport && (Input.GetKey("escape") || Input.GetKey("q")))
        {
            Console.WriteLine("PoolShowcase: quitting");
            Application.Quit();
            enabled = false;
        }
    }
}
