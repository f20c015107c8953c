#pragma once
// The statement period of the summarised formats (16, 24 and 43) in balance mode: the
// days whose movements and transactions the product and loan sections take, both ends
// included (from 00:00:00 of the first day to 23:59:59 of the last). A pure function of
// the period kind, the statement's kind and dates, the closing dates and the accounting
// periods, and the reads it needs.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace statements {

struct AccountingPeriod {
    QDate first, last;   // codetaperi.dfechainic, dfechafina
};

struct PeriodInputs {
    int kind = 1;                       // coparametr.ntipoperio: 1 monthly
    bool history = false;               // "Mostrar del Histórico"
    QDate closing;                      // the chosen closing of a history statement
    bool fromPreviousClosing = false;   // "Emitir desde el cierre anterior" (client 0236)
    std::vector<QDate> closings;        // curCierre, newest first (reloaded for a current statement)
    QDate workingDate;
    std::vector<AccountingPeriod> periods;   // for the kinds other than 1
};

struct StatementPeriod {
    std::optional<QDate> start;   // none: no lower limit
    QDate end;
    // "dd/MM/yyyy 00:00:00" and "dd/MM/yyyy 23:59:59"; the start is empty without a limit.
    QString startText() const;
    QString endText() const;
};

// None for a current statement of another kind whose working date no accounting period
// holds.
std::optional<StatementPeriod> statementPeriod(const PeriodInputs& in);

// The period kind and, for the other kinds, the accounting periods, read for a run; false
// with the message ("Hubo problemas para elegir el tipo de período" or "Hubo problemas
// para seleccionar los datos de los periodos", our line before the engine's text).
bool readPeriodInputs(Connection& c, PeriodInputs& in, QString* message, const QString& screen);

}  // namespace statements
