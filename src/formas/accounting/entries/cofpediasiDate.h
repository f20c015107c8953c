#pragma once
// The date rules of the journal-entry editor.
//
// validar_fecha: an entry date must lie in the current accounting period or later to be
// saved, and inside it to be posted. With monthly periods (velnor.ntipoperio 1) the
// period is the month coparametr.cmesconact of its calendar year (ciniperiod when the
// month is after cmescierre, else cfinperiod), from its first day at 00:00:00 to its
// last at 23:59:59; the fiscal-closing month "13" stands for the last month of the
// fiscal year. The parameters are read afresh on every check.
//
// With user-defined periods the current period comes from the accounting-period service
// (Contabilidad, periodoactual), which this installation does not provide: the check
// then fails with the service's read error.
#include "cofpediasiSettings.h"

#include "services/Dialogs.h"

#include <QDate>
#include <QString>

class Connection;

class cofpediasiDate {
public:
    struct Verdict {
        bool ok = false;
        QString message;
        QString title;
        Dialogs::Icon icon = Dialogs::Icon::Stop;
    };

    // The check of a date for saving (`posting` false) or posting; the messages carry
    // `caption` (the screen's) as their title.
    static Verdict validar_fecha(Connection& c, const QDate& date, bool posting, int ntipoperio,
                                 const QString& caption);

    // Posting from the editor with monthly periods: the date's month is the current
    // accounting month, in the first fiscal year when it is after the closing month,
    // else in the second.
    static bool inPostingMonth(const QDate& date, const cofpediasiSettings& settings);
};
