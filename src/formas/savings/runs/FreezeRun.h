#pragma once
// The run of the freezing screen, without widgets: the freezes or the releases of the
// marked instances of one product, in one transaction.
//   - freeze: one active deprodcong row per instance, of kind "N" (until released) or "T"
//     (until the limit date, which a "T" freeze requires), with the instance's principal
//     at the run as the frozen amount nmontocong, so the cash desk and the bulk change
//     hold that amount back;
//   - release: every active row of the instance to "N" with the release date.
// The first statement that fails rolls everything back. After the commit the run writes
// the audit line "9" of the screen.
//
//   FreezeRun run(conn);
//   const auto r = run.run(input, [&](int position, int count) { bar->setCurval(...); });
//   dialogs.message(r.message, ...);
#include "FreezeList.h"
#include "services/ProductInstanceKey.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace savings::freezing {

class FreezeRun {
public:
    struct Input {
        Mode mode = Mode::Freeze;
        std::vector<InstanceKey> marked;   // in list order
        bool untilDate = false;            // kind "T" (freeze mode only)
        QDate limitDate;                   // required with untilDate
        QString user;
        QDate workingDate;
        QString screen = QStringLiteral("defpconpro");
    };
    struct Result {
        bool ok = false;
        QString message;
        int rowsWritten = 0;   // rows inserted (freeze) or set to released (release)
        QString detail;        // the engine's or our reason of a failed run (for the error log)
    };
    // Called before each marked row: its position (1 ..) among `count`.
    using Progress = std::function<void(int position, int count)>;

    explicit FreezeRun(Connection& c) : m_c(c) {}
    Result run(const Input& input, const Progress& progress = {});

    // "Progreso de la Congelación de Productos 12.50%".
    static QString progressText(int position, int count);
    static QString successMessage();     // "Proceso realizado satisfactoriamente"
    static QString failureMessage();     // "Proceso no realizado"
    static QString limitDateMessage();   // a "T" freeze with no limit date

private:
    bool freeze(const InstanceKey& key, const Input& in, QString* error);
    int release(const InstanceKey& key, const Input& in, QString* error);
    Connection& m_c;
};

}  // namespace savings::freezing
