#pragma once
// main() of a benchmark that needs windows: the offscreen platform unless another one is
// asked for; tidy runs after the benchmarks, while the application still exists.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace quorvex::testing
{

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& tidy = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (tidy) tidy();
    return 0;
}

} // namespace quorvex::testing
