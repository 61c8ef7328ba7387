#pragma once
// Everything one greeting window needs, fresh for every test: fake services, a registry key of
// its own and a temporary folder that is the current folder while the harness lives.

#include "counter/frmcount.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"

#include <QDir>
#include <QString>

struct CounterHarness : FakeServices {
    TempDir dir;
    TfrmCount::Services services{registry, clock, files, paths, messages, media, windows};
    QString oldCurrent = QDir::currentPath();

    CounterHarness() { QDir::setCurrent(QString::fromStdString(dir.path())); }
    ~CounterHarness() { QDir::setCurrent(oldCurrent); }
    CounterHarness(const CounterHarness &) = delete;
    CounterHarness &operator=(const CounterHarness &) = delete;

    MemoryRegistry::Key &key() { return registry.keys[kProgramKey]; }
};
