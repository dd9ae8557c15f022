#pragma once

// Registers the compiled-in icons and catalogues. Tarvel's resources live in a
// static library, so they must be registered before the first window is built.
void registerResources();
