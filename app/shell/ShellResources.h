#pragma once
// Registers the designer's own resources (welcome picture, about page) once per process.

namespace morvak {

void EnsureShellResources();

}  // namespace morvak
