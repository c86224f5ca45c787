#ifndef RESOURCES_RESOURCES_H
#define RESOURCES_RESOURCES_H

// Registers the embedded picture, icon and style sheets. The resources live in a static
// library, so they must be registered once before use.
namespace Resources {
void init();
}

#endif
