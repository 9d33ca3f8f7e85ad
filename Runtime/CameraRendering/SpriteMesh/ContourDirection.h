#pragma once
// The eight lattice steps of contour tracing, and the code of a step: one position past the code of
// the step that leads back.
namespace ContourDirection
{
// Step of code c: (kStepX[c], kStepY[c]).
extern const int kStepX[8];
extern const int kStepY[8];

// -1 when from and to are the same point.
int Code(int fromX, int fromY, int toX, int toY);
} // namespace ContourDirection
