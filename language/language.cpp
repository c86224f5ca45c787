#include "language/language.h"

#include <array>

namespace Language {

quint8 SelectedLanguage = 0;

QString clB1, clB2, clB3, clB4, clB5, clB6;
QString clColor1, clColor2, clColor3, clColor4, clColor5, clColor6, clColor7, clColor8, clColor9,
    clColor10, clColor11, clColor12;
QString clNumberBands, clLanguage, clDanish, clEnglish;

namespace {

struct Entry
{
    QString *slot;
    QStringView uk;
    QStringView dk;
};

const std::array<Entry, 22> catalogue = {{
    {&clB1, ukB1, dkB1},
    {&clB2, ukB2, dkB2},
    {&clB3, ukB3, dkB3},
    {&clB4, ukB4, dkB4},
    {&clB5, ukB5, dkB5},
    {&clB6, ukB6, dkB6},
    {&clColor1, ukColor1, dkColor1},
    {&clColor2, ukColor2, dkColor2},
    {&clColor3, ukColor3, dkColor3},
    {&clColor4, ukColor4, dkColor4},
    {&clColor5, ukColor5, dkColor5},
    {&clColor6, ukColor6, dkColor6},
    {&clColor7, ukColor7, dkColor7},
    {&clColor8, ukColor8, dkColor8},
    {&clColor9, ukColor9, dkColor9},
    {&clColor10, ukColor10, dkColor10},
    {&clColor11, ukColor11, dkColor11},
    {&clColor12, ukColor12, dkColor12},
    {&clNumberBands, ukNumberBands, dkNumberBands},
    {&clLanguage, ukLanguage, dkLanguage},
    {&clDanish, ukDanish, dkDanish},
    {&clEnglish, ukEnglish, dkEnglish},
}};

} // namespace

void Change2uk()
{
    for (const Entry &entry : catalogue)
        *entry.slot = entry.uk.toString();
}

void Change2dk()
{
    for (const Entry &entry : catalogue)
        *entry.slot = entry.dk.toString();
}

void ChangeLanguage()
{
    if (SelectedLanguage == Uk)
        Change2uk();
    else
        Change2dk();
}

} // namespace Language
