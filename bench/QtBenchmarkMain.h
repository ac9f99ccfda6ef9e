#pragma once

#include "platform/MessageBox.h"
#include "res/Resources.h"

#include <QApplication>
#include <QByteArray>
#include <benchmark/benchmark.h>

#include <functional>

// The main() of the benchmarks that run the real pages: Qt's offscreen platform unless another is set, the
// program's templates, and every message answered at once, since a benchmark never waits for a user. afterRun
// prints what the benchmarks gathered, whatever the reporting options.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& afterRun = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    res::registerResources();
    platform::setMessageResponder([](const platform::MessageRecord&) { return IDOK; });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (afterRun)
        afterRun();
    benchmark::Shutdown();
    return 0;
}
