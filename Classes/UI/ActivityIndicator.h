#pragma once
// The spinning activity indicator shown over a view while the engine loads. At most one exists; a
// negative style means none. It is drawn over whatever the window shows, centred in its parent.
// Main thread.
struct PixelImage;
class ShellView;

void ShowActivityIndicator(ShellView* parent, int style);
void HideActivityIndicator();
bool IsActivityIndicatorShown();
int ActivityIndicatorStyle(); // -1 when none is shown
// Draws the indicator's current step into `image` (the parent's pixels) and advances it.
void DrawActivityIndicator(PixelImage& image);

// Over the main view with the player setting's style; the engine's managed API calls these.
void StartActivityIndicator();
void StopActivityIndicator();
// The same, as the shell services the engine's bindings name.
void NorvoStartActivityIndicator();
void NorvoStopActivityIndicator();
