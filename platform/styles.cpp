/*
 * Looks up style sheets among the embedded files and applies them to the application or to a
 * single window. setApplicationStyle() installs Fusion wrapped in StablePaletteStyle, then the
 * sheet, and sets the shared flag `active`, without which setWindowStyle() does nothing. While
 * painting, the wrapper swaps the palette of each arrow for a kept one with the same colours.
 */
#include "platform/styles.h"

#include "platform/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace Platform::Styles {

namespace {
const QString folder = QStringLiteral(":/styles");
const QString suffix = QStringLiteral(".qss");
bool active = false;
} // namespace

StablePaletteStyle::StablePaletteStyle(QStyle *base) : QProxyStyle(base) {}

QPalette StablePaletteStyle::stable(const QPalette &palette) const
{
    // Every brush's colour, in every group, as the key; other brushes are not merged.
    QByteArray colours;
    colours.reserve(QPalette::NColorGroups * QPalette::NColorRoles * 4);
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush =
                palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            // A gradient or texture is not described by its colour, so two different palettes
            // could get the same key; such a palette is returned unchanged.
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
                return palette;
            const QRgb rgba = brush.color().rgba();
            colours.append(reinterpret_cast<const char *>(&rgba), sizeof rgba);
        }
    }
    auto found = m_palettes.find(colours);
    if (found == m_palettes.end()) {
        // Emptied when a 65th set of colours arrives. Sets seen again afterwards are stored anew,
        // at the cost of drawing their arrows once more.
        if (m_palettes.size() >= 64)
            m_palettes.clear(); // a bound, far above the few sets a window uses
        found = m_palettes.emplace(colours, palette).first;
    }
    // Copies of a QPalette share its data and its cache key, so every caller with these colours
    // gets the same key.
    return found->second;
}

void StablePaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                       QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
        if (option) {
            QStyleOption same(*option); // an arrow needs nothing of a derived option
            // The copy holds only the base part of the option. Type and version must say so,
            // because styles cast by them and would otherwise read members that are not there.
            same.type = QStyleOption::SO_Default;
            same.version = QStyleOption::Version;
            same.palette = stable(option->palette);
            QProxyStyle::drawPrimitive(element, &same, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QStringList names()
{
    // Filtered by hand: a name filter would compile a regular expression at start-up.
    QStringList found;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (file.endsWith(suffix))
            found << file.chopped(suffix.size());
    }
    return found;
}

std::optional<QString> sheet(const QString &name)
{
    for (const QString &candidate : names()) {
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Built from the file's own spelling, not the caller's, since resource paths are
        // case-sensitive: "FOO" finds foo.qss. A file that cannot be opened is passed over, while
        // an empty one still counts as found.
        QFile file(folder + QLatin1Char('/') + candidate + suffix);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return std::nullopt;
}

bool setApplicationStyle(const QString &name)
{
    // Looked up before anything is changed, so an unknown name leaves the present style and
    // `active` as they were.
    const std::optional<QString> found = sheet(name);
    if (!found) {
        QMessageBox box(QMessageBox::Critical, Application::title(),
                        QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close,
                        QApplication::activeWindow());
        Application::present(box);
        return false;
    }
    // The application takes ownership of the new style and the proxy that of its Fusion base, so
    // neither is deleted here.
    QApplication::setStyle(new StablePaletteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    qApp->setStyleSheet(*found);
    active = true;
    return true;
}

bool applicationStyleActive()
{
    return active;
}

void clearApplicationStyle()
{
    // Removes only the sheet; the base style set by setApplicationStyle() stays installed.
    qApp->setStyleSheet(QString());
    active = false;
}

void setWindowStyle(QWidget *window, const QString &name)
{
    if (!active)
        return;
    // An unknown name leaves the window's sheet alone and, unlike setApplicationStyle(), shows no
    // message.
    if (const std::optional<QString> found = sheet(name))
        window->setStyleSheet(*found);
}

} // namespace Platform::Styles
