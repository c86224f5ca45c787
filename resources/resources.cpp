/*
 * Registers the resources once, through a helper outside all namespaces, as Q_INIT_RESOURCE
 * requires.
 */
#include "resources/resources.h"

#include <QtGlobal>

static void initRingwiseResources()
{
    Q_INIT_RESOURCE(ringwise);
}

namespace Resources {
void init()
{
    static const bool done = (initRingwiseResources(), true);
    Q_UNUSED(done);
}
} // namespace Resources
