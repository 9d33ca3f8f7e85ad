#pragma once
// The particle library's engine classes, registered by the application's class registration.
void RegisterParticleSystemsClasses();
