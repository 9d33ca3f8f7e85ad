#pragma once
// One movie at a time, full screen over the game: from a file inside the application bundle or from
// a URL, over a background colour, with the platform control style of the engine's control mode and
// a scaling mode; with control mode 2 a touch anywhere cancels it. The engine pauses when the movie
// is asked for and resumes when the movie's view goes away (or, when no movie could be shown, when
// the attempt ends). The start happens on the next pass of the main queue. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

struct UITouchBatch;

// Control modes 0-3 (full controls, embedded controls, none and cancel on touch, none); any other
// value counts as 0.
int MovieControlStyleForMode(int controlMode);
bool MovieCancelsOnTouch(int controlMode);

// Always true; the path counts as a URL when it contains "://".
bool PlayFullScreenMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode);
void StartFullScreenMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode,
                          bool isURL);
void StopFullScreenMovie();
// Run as a movie starts, before its view shows (the shell hides the keyboard with it); null: nothing.
void SetFullScreenMovieStartHook(void (*hook)());
bool IsFullScreenMoviePlaying();
// A URL path as it stands; any other path is taken inside the application bundle, as a file URL.
std::string MovieURLFromPath(const std::string& path, bool isURL);

// The window's touches while a movie is shown go to it (its cancel view), not to the game: answers
// whether the movie took them.
bool FullScreenMovieHandlesTouches(const UITouchBatch& batch);

// The movie's player while one is shown (tests and the shell's controls); null otherwise.
class MPMoviePlayerController;
MPMoviePlayerController* CurrentFullScreenMoviePlayer();

// Ends a playing movie without resuming anything and forgets the context (engine reset).
void ResetFullScreenMovie();
