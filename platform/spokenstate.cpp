#include "platform/spokenstate.h"

namespace Platform {

SpokenState::SpokenState(QObject *list) : QObject(list)
{
    setObjectName(QStringLiteral("spokenState"));
    m_speaking.setSingleShot(true);
    m_speaking.setInterval(1500); // long enough for a screen reader to ask
}

SpokenState *SpokenState::of(const QObject *list)
{
    return list ? list->findChild<SpokenState *>(QStringLiteral("spokenState"),
                                                 Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace Platform
