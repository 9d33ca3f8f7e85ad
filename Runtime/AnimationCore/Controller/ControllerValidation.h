#pragma once
// The check a loaded controller constant must pass before anything evaluates it: every record present,
// and every state, transition, blend-tree, child and neighbour index inside its array, so evaluation
// never reads outside the blob. Constants built with the Create* routines pass by construction; data
// read from files is not trusted. Reports the first fault through the log and answers false.
namespace kinemo
{
struct ControllerConstant;

bool ValidateControllerConstant(const ControllerConstant& controller);
} // namespace kinemo
