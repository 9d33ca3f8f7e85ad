/*
 * Numbers the eight directions in circular order, so a turn of 45 degrees changes a code by one,
 * modulo 8.
 */
#include "Runtime/CameraRendering/SpriteMesh/ContourDirection.h"

namespace ContourDirection
{
const int kStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

int Code(int fromX, int fromY, int toX, int toY)
{
    const int sx = (toX > fromX) - (toX < fromX);
    const int sy = (toY > fromY) - (toY < fromY);
    // Rows: sx = +1, 0, -1; columns: sy = +1, 0, -1.
    static const int kCodes[3][3] = {{2, 1, 0}, {3, -1, 7}, {4, 5, 6}};
    // A step of (1, 0) reads kCodes[0][1], code 1; the way back, (-1, 0), is code 0.
    return kCodes[1 - sx][1 - sy];
}
} // namespace ContourDirection
