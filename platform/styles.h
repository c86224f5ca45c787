#ifndef PLATFORM_STYLES_H
#define PLATFORM_STYLES_H

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Named visual styles: style sheets embedded under ":/styles/<name>.qss", drawn over Qt's Fusion
// style so they look the same on every system.
namespace Platform::Styles {

QStringList names();

// The sheet of the style called `name`, compared without regard to case.
std::optional<QString> sheet(const QString &name);

// Makes `name` the application's style. When there is no such style, shows "Style '<name>' not
// found" in an error box with a Close button and keeps the default look.
bool setApplicationStyle(const QString &name);

// True once setApplicationStyle() has succeeded, until clearApplicationStyle().
bool applicationStyleActive();
// Back to the default look (the application's style sheet removed).
void clearApplicationStyle();

// Draws `window` and its children in the style `name` while an application style is active;
// with the default look in place the window keeps it too.
void setWindowStyle(QWidget *window, const QString &name);

} // namespace Platform::Styles

#endif
