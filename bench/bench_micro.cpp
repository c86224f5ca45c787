// Micro-benchmarks of what the user waits for: the result line, a language switch with its
// relabelling, painting an open list and the drawing of the resistor, and the settings file.
#include "colourcode/reading.h"
#include "colourcode/resultline.h"
#include "language/language.h"
#include "platform/colorcombobox.h"
#include "settings/languagesetting.h"
#include "window/mainform.h"
#include "window/resistordrawing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ColourCode::Bands sixBands(int d1, int d2, int d3, int multiplier)
{
    ColourCode::Bands bands;
    bands[ColourCode::FirstDigit] = {d1, true};
    bands[ColourCode::SecondDigit] = {d2, true};
    bands[ColourCode::ThirdDigit] = {d3, true};
    bands[ColourCode::Multiplier] = {multiplier, true};
    bands[ColourCode::Tolerance] = {3, true};
    bands[ColourCode::Coefficient] = {0, true};
    return bands;
}

const QString caption = QStringLiteral("Temperature Coefficient");

void ResultLineTypical(benchmark::State &state)
{
    const ColourCode::Bands bands = sixBands(4, 7, 5, 1); // 4,75 Kilo Ohm, tolerance, coefficient
    for (auto _ : state)
        benchmark::DoNotOptimize(ColourCode::resultLine(bands, caption));
}
BENCHMARK(ResultLineTypical);

// Every digit and multiplier combination once per iteration; the rate is per line.
void ResultLineSweep(benchmark::State &state)
{
    for (auto _ : state) {
        for (int d = 0; d < 1000; ++d) {
            for (int m = 0; m < 12; ++m)
                benchmark::DoNotOptimize(
                    ColourCode::resultLine(sixBands(d / 100, d / 10 % 10, d % 10, m), caption));
        }
    }
    state.SetItemsProcessed(state.iterations() * 12000);
}
BENCHMARK(ResultLineSweep)->Unit(benchmark::kMillisecond);

const ColourCode::Captions captions{u"Temperature Coefficient", u"No E series", u"Reversed: ",
                                    u"As 2 digits + tolerance: ", u"as 3 digits: "};

// The whole reading of one selection: result line and hint line (range and reversed reading).
void ResultAndHintTypical(benchmark::State &state)
{
    const ColourCode::Bands bands = sixBands(2, 2, 0, 0); // 220 Ohm, reversed 110 Ohm
    for (auto _ : state)
        benchmark::DoNotOptimize(ColourCode::read(bands, captions));
}
BENCHMARK(ResultAndHintTypical);

void ResultAndHintSweep(benchmark::State &state)
{
    for (auto _ : state) {
        for (int d = 0; d < 1000; ++d) {
            for (int m = 0; m < 12; ++m)
                benchmark::DoNotOptimize(
                    ColourCode::read(sixBands(d / 100, d / 10 % 10, d % 10, m), captions));
        }
    }
    state.SetItemsProcessed(state.iterations() * 12000);
}
BENCHMARK(ResultAndHintSweep)->Unit(benchmark::kMillisecond);

struct Window
{
    QTemporaryDir dir;
    TForm1 form{dir.path()};
    Window()
    {
        form.show();
        QApplication::processEvents();
    }
};

// What a click on the other language does, less the file write.
void LanguageSwitch(benchmark::State &state)
{
    Window window;
    window.form.Band1->setCurrentIndex(4); // a result line to recompute as well
    window.form.Calculate();
    for (auto _ : state) {
        Language::SelectedLanguage =
            Language::SelectedLanguage == Language::Uk ? Language::Dk : Language::Uk;
        Language::ChangeLanguage();
        window.form.SetTexter();
    }
}
BENCHMARK(LanguageSwitch)->Unit(benchmark::kMicrosecond);

// Every entry of the open twelve-entry multiplier list painted.
void PaintOpenList(benchmark::State &state)
{
    Window window;
    window.form.Band4->showPopup();
    QWidget *viewport = window.form.Band4->view()->viewport();
    QApplication::processEvents();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        viewport->render(&image);
        benchmark::ClobberMemory();
    }
    window.form.Band4->hidePopup();
}
BENCHMARK(PaintOpenList)->Unit(benchmark::kMicrosecond);

// A pick as the user sees it: the drawing of six bands laid out anew and painted (goal: < 1 ms).
void PaintDrawing(benchmark::State &state)
{
    Window window;
    ResistorDrawing *drawing = window.form.BandsDrawing;
    QImage image(drawing->size(), QImage::Format_ARGB32_Premultiplied);
    int entry = 0;
    for (auto _ : state) {
        drawing->setBands(sixBands(entry % 10, 7, 5, 1));
        drawing->render(&image);
        benchmark::ClobberMemory();
        ++entry;
    }
}
BENCHMARK(PaintDrawing)->Unit(benchmark::kMicrosecond);

void SettingsReadAndRewrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = Settings::settingsFilePath(dir.path());
    Settings::writeLanguage(path, 1);
    quint8 code = 1;
    for (auto _ : state) {
        code = Settings::readLanguage(path) == 1 ? 2 : 1;
        Settings::writeLanguage(path, code);
    }
}
BENCHMARK(SettingsReadAndRewrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
