#pragma once
// The posting run of the posting screen (cofpaplasi): the marked, balanced entries of a
// period, optionally of one type, summed per account into the account and every account
// above it.
//  - Preliminary: copreliminar is refilled from the chart (committed on its own, so a
//    failed posting leaves a plain copy of the chart), then the sums go into it. No entry
//    changes but for the unmarking of the unbalanced ones.
//  - Firm: the entries of the run are posted by EntryPosting (status "A", lines moved to
//    codesgaplic, the sums added to cocatalogo), the same code as fun_aplicarasie.
// In both modes, inside the posting transaction: the foreign-currency side first (when
// cciemonext is "S"), then the unbalanced entries unmarked, then the posting. Any failure
// rolls all of it back, marks included. After that transaction, whatever its outcome,
// coparametr.dfechpreli takes the date of the run in a statement of its own.
//
// The entries of the run: cstatusasi "N", cmarcadoas "S", dfechaasie in the period and,
// when a type is given, of that type.
#include "formas/accounting/entries/JournalEntry.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class AccountingPeriod;
class AstoMonExt;
class Connection;
class Cursor;

class PostingRun {
public:
    enum class Mode { Preliminary, Firm };
    // Where a failure arose, so that the screen titles its message as the system does.
    enum class Stage { None, ForeignCurrency, Preliminary, Posting };

    struct Period {
        QDateTime start, end;
        bool isValid() const { return start.isValid() && end.isValid(); }
    };

    struct Input {
        Mode mode = Mode::Firm;
        Period period;
        QString ctipasient;       // empty: every type
        QString user;             // cusuaplica of the posted entries
        bool foreignCurrency = false;  // coparametr.cciemonext "S"
        QDate postingDate;        // written to coparametr.dfechpreli after the run; none when invalid
    };

    struct Result {
        bool ok = false;
        Stage stage = Stage::None;
        QString message;          // the failing step's message
        int posted = 0;           // entries of the run (posted in firm mode)
        int accounts = 0;         // line accounts summed
        int unmarked = 0;         // unbalanced entries that lost their mark
    };

    using Progress = std::function<void(int percent)>;
    using Status = std::function<void(const QString& text)>;

    explicit PostingRun(Connection& c) : m_c(c) {}
    void onProgress(Progress p) { m_progress = std::move(p); }
    void onStatus(Status s) { m_status = std::move(s); }

    Result run(const Input& in);

    // The period of the current accounting month (period kind 1): its first day at
    // 00:00:00 to its last day at 23:59:59.999. The fiscal-closing month "13" lies in
    // month cmescierre of cfinperiod. Invalid when the month forms no calendar month.
    static Period currentMonth(const AccountingPeriod& p);
    // A period ending on `lastDay` at 23:59:59.999 instead (the later-date option).
    static Period endingOn(const Period& p, const QDate& lastDay);
    // The date stored in dfechpreli after a run without the later-date option: the last
    // day of the current accounting month.
    static QDate postingDate(const AccountingPeriod& p);

    // The entries whose lines in codesgnoapli do not balance (view asientos_descuadrados):
    // column asiento (type followed by number), ctipasient, cnumasient.
    bool unbalancedEntries(Cursor* out);
    // Lines of the entries the run could post (status "N", dated in the period, of the
    // type when given) on header or inactive accounts: cnumasient, ctipasient,
    // ccuentacon, cdetalleli, ctipomovim, nmontomovi, ordered by number and type.
    bool headerOrInactiveLines(const Period& period, const QString& ctipasient, Cursor* out);
    // Lines of any period on posting, active accounts that use redistribution.
    bool redistributedLines(Cursor* out);
    // Empties copreliminar and copies the chart into it (22 columns, or 24 when the chart
    // has cparcalren and nporcaplic). False with the message in *message.
    bool met_actcopreliminar(QString* message);

private:
    Result post(const Input& in, AstoMonExt* foreign);
    bool unmarkUnbalanced(Result& r);
    bool accumulatePreliminary(const Cursor& sums, Result& r);
    void status(const QString& text) const { if (m_status) m_status(text); }

    Connection& m_c;
    Progress m_progress;
    Status m_status;
};
