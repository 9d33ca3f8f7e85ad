#pragma once
// Rotation matrix that turns one direction into another (Moeller and Hughes); inputs normalised.
struct Vector3f;

// Writes the matrix in row order: rows[i][j] is row i, column j. Opposite directions give a half
// turn about an axis perpendicular to from.
void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, float rows[3][3]);
