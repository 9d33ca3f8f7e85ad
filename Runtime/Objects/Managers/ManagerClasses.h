#pragma once
// Registers the manager base classes and the managers of this library.
void RegisterManagerClasses();
