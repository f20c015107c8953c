#include "Dialogs.h"

namespace {

// Answers as if every box had been closed and every file dialog cancelled: what a
// program without a screen (a process run from a test or a tool) should see.
class SilentDialogs final : public Dialogs {
public:
    int show(const Message&) override { return Cancel; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

SilentDialogs& silent() {
    static SilentDialogs s;
    return s;
}

Dialogs* g_installed = nullptr;

}  // namespace

Dialogs& Dialogs::current() { return g_installed ? *g_installed : silent(); }

void Dialogs::install(Dialogs* d) { g_installed = (d == &silent()) ? nullptr : d; }
