// Making a value from parts: two parts of E24 and three parts of E96, both over 1 Ohm to
// 10 Mega Ohm, for targets spread over the range (a value of E192 between each pair of E24
// values, so that most are no sum of two parts). Google Benchmark reports the time per target;
// the peak resident memory of the whole run is printed at the end.
#include "colourcode/combination.h"
#include "colourcode/valuelist.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

using namespace ColourCode;

namespace {

QList<Resistance> targets(int count)
{
    const QList<Resistance> all = seriesBetween(Series::E192, resistance(3, 0), resistance(3, 6));
    QList<Resistance> picked;
    for (int i = 0; i < count; ++i)
        picked << all[(i * 97 + 13) % all.size()];
    return picked;
}

void run(benchmark::State &state, Series series, int maxParts)
{
    const QList<Resistance> parts = seriesBetween(series, resistance(1, 0), resistance(1, 7));
    const QList<Resistance> goals = targets(64);
    qsizetype i = 0;
    for (auto _ : state) {
        const Combinations found = combine(goals[i++ % goals.size()], parts, maxParts);
        benchmark::DoNotOptimize(found.best.data());
    }
}

void TwoPartsOfE24(benchmark::State &state)
{
    run(state, Series::E24, 2);
}
BENCHMARK(TwoPartsOfE24)->Unit(benchmark::kMillisecond);

void ThreePartsOfE96(benchmark::State &state)
{
    run(state, Series::E96, 3);
}
BENCHMARK(ThreePartsOfE96)->Unit(benchmark::kMillisecond)->Iterations(16);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
