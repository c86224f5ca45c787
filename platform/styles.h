#ifndef PLATFORM_STYLES_H
#define PLATFORM_STYLES_H

#include <QPalette>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

#include <map>

#include <optional>

class QWidget;

// Named visual styles: style sheets embedded under ":/styles/<name>.qss", drawn over Qt's Fusion
// style so they look the same on every system.
namespace Platform::Styles {

// The application's base style under the style sheets. A style sheet hands the base style a
// palette made afresh at every paint of some controls (the arrow of every closed list), and the
// base style caches what it draws under the palette's key: each repaint would add a picture to
// the pixmap cache, which grows by megabytes over a day's use. Arrows are drawn here with one
// palette for each set of colours, so the same picture always has the same key.
class StablePaletteStyle : public QProxyStyle
{
public:
    explicit StablePaletteStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The palette kept for the colours of `palette`; `palette` itself when it holds other than
    // plain colours.
    QPalette stable(const QPalette &palette) const;

private:
    mutable std::map<QByteArray, QPalette> m_palettes;
};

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
