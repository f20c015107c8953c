#pragma once
// The detailed listing of the product movements report (histo_0161): one row per
// movement of the movement view in the run's dates, with its member, product, type,
// origin, entry type and the recording user's branch; the amounts signed by the type's
// operator; the rate of each movement's journal entry from one grouped read of the three
// journal-line tables; and, under "Todo en Local", every foreign row converted at the
// rate of its own currency and day.
#include "MovementConditions.h"

#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <optional>

class Connection;
class Dialogs;

namespace savingsmovements {

struct MovementRun {
    MovementFilters filters;
    QDate from, to;              // txtfechaini, txtfechafin
    int order = 2;               // cmborden: 1 member id ... 7 entry type
    bool descending = false;     // opgOrden "Descendente"
    QString user;                // vpbc_codusuario (client 0355's employers)
};

// The run's day bounds: the start at 00:00:00 and the day after the end at 00:00:00
// (the end day is whole, to its last instant).
std::pair<QDateTime, QDateTime> dayBounds(const QDate& from, const QDate& to);

class DetailedMovements {
public:
    DetailedMovements(Connection& c, Installation in, Dialogs& dialogs);

    // histo_0161 for the run; none after its message when the statement, the entry rates
    // or a conversion rate cannot be read, or a movement day lacks its rate. An empty
    // listing is a listing (the caller says there are no data).
    std::optional<Cursor> read(const MovementRun& run);

    // Client 0355 with the screen's switch on: the employers of the signed-in user only.
    bool servesOwnEmployersOnly();

    // met_convertirlocal: the foreign rows at the selling rate of their currency on their
    // movement's day (`dayColumn`), the rates of the listing's (currency, day) pairs read
    // once. False after its message when a rate cannot be read or is not recorded: then
    // no row is converted.
    bool met_convertirlocal(Cursor& rows, const QString& local, const QStringList& amounts,
                            const QString& dayColumn = QStringLiteral("dfechamovi"));

private:
    bool fillEntryRates(Cursor& rows, const MovementRun& run);

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsmovements
