#pragma once

// Registers the compiled-in icons and catalogues. Tarvel's resources live in a
// static library, so they must be registered before the first window is built.
void registerResources();

// Lets Qt 5 draw the "@2x" twins of the icons on high-density screens instead of
// scaling up the small pictures (Qt 6 always does). May be called before the
// application object exists.
void useHighDensityIcons();
