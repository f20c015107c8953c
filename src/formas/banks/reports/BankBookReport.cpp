/*
 * Builds and runs the SQL of one bank account's book and supplies the texts, dates and named
 * values printed with it. upperBound chooses how far documents are undone, openingBalance turns
 * that choice into an instant and asks bankbalance for the figure, and read takes the figure as a
 * parameter and repeats it on each row, so the balance has to be worked out before the book is
 * read. The date kind held in Selection decides which date and user columns of baencadocu the
 * documents are read by.
 */
#include "BankBookReport.h"

#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/BankDayStartBalance.h"
#include "services/Installation.h"

#include <QStringList>

namespace bankbook {

const std::vector<DateKind>& dateKinds() {
    // Column names enter the SQL as text, because an identifier cannot be a bound parameter, so an
    // entry has to name real columns of baencadocu. The front entry doubles as the fallback of
    // dateKind(), so creation must stay first.
    static const std::vector<DateKind> kinds = {
        {"Creación", 1, "dfechacrea", "cusuariosi"},  {"Modificación", 2, "dfechamodi", "cusumodifi"},
        {"Aplicación", 3, "dfechaapli", "cusuaplica"}, {"Conciliación", 4, "dfechaconc", "cusuaconci"},
        {"Igualación", 5, "dfeciguala", "cusuariosi"},
    };
    return kinds;
}

const DateKind& dateKind(int value) {
    for (const DateKind& k : dateKinds())
        if (k.value == value) return k;
    return dateKinds().front();
}

namespace {

struct TypeText {
    const char* type;
    const char* description;
};
// typeDescription() and the CASE built for read() both draw on this table. Its texts are converted
// with fromLatin1, while the date kinds go through fromUtf8, so an accented letter added here in a
// UTF-8 source would print as two wrong characters.
const TypeText kTypeTexts[] = {
    {"CKS", "CHEQUES"},         {"NDB", "NOTA DE DEBITO"},          {"NCA", "NOTA DE CREDITO ANULADA"},
    {"DPA", "DEPOSITO ANULADO"}, {"NCI", "NOTA DE CREDITO INVERSION"}, {"CKA", "CHEQUE ANULADO"},
    {"DEP", "DEPOSITO"},         {"NCR", "NOTA DE CREDITO"},         {"NDA", "NOTA DE DEBITO ANULADA"},
    {"NDI", "NOTA DE DEBITO INVERSION"}, {"ORD", "SOLICITUD"},       {"ORA", "SOLICITUD ANULADA"},
};

// "CASE alias.ctipodocum WHEN ? THEN ? ... ELSE '' END" over the description table.
QString descriptionCase(const QString& alias, Params* params) {
    QString sql = QStringLiteral("CASE %1.ctipodocum").arg(alias);
    for (const TypeText& t : kTypeTexts) {
        // Each pass adds two placeholders and their two values in the same order, 24 parameters
        // for the twelve entries. The caller has to make this call at the point of its parameter
        // list where the CASE stands in the statement.
        sql += QStringLiteral(" WHEN ? THEN ?");
        params->push_back(QString::fromLatin1(t.type));
        params->push_back(QString::fromLatin1(t.description));
    }
    return sql + QStringLiteral(" ELSE '' END");
}

struct ClientBound {
    const char* client;
    UpperBound bound;
};
const ClientBound kClientBounds[] = {
    {"0226", UpperBound::EndOfRange},
    {"0180", UpperBound::ServerNow},
    {"0017", UpperBound::LatestDocument},
};

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
// The instant after a day: ranges take the whole last day, to 23:59:59 and its fraction.
QDateTime dayAfter(const QDate& d) { return QDateTime(d.addDays(1), QTime(0, 0)); }

}  // namespace

QString typeDescription(const QString& type) {
    // Blanks around the type are dropped before an exact, case-sensitive comparison, so "NDB "
    // still gives NOTA DE DEBITO.
    for (const TypeText& t : kTypeTexts)
        if (type.trimmed() == QLatin1String(t.type)) return QString::fromLatin1(t.description);
    return {};
}

UpperBound upperBound(const Installation& in, bool hasNoUpperFlag, const QString& noUpperFlag) {
    // The client table is asked before the flag: for client 0180 a flag of "N" changes nothing and
    // the bound stays ServerNow.
    for (const ClientBound& b : kClientBounds)
        if (in.isClient({b.client})) return b.bound;
    // Without the column the flag's text is ignored, and a text other than "N" falls through to
    // ServerNow.
    if (hasNoUpperFlag && noUpperFlag.trimmed() == u"N") return UpperBound::LatestDocument;
    return UpperBound::ServerNow;
}

std::optional<Decimal> openingBalance(Connection& c, const Selection& s, UpperBound bound) {
    QDateTime until;   // exclusive; none: every later document
    switch (bound) {
    // For a range ending on 31 March this is 1 April at 00:00, which leaves the whole of 31 March
    // inside the exclusive limit.
    case UpperBound::EndOfRange: until = dayAfter(s.to); break;
    // The limit is exclusive, so a second is added to take in documents stamped in the current
    // one: at 10:15:30 it becomes 10:15:31.
    case UpperBound::ServerNow: until = c.serverNow().addSecs(1); break;
    case UpperBound::LatestDocument: break;
    }
    return bankbalance::balanceAtStart(c, s.account, dayStart(s.from), until);
}

// Placeholders are positional, so params has to be filled in the order the question marks appear
// in the finished text: branch by branch, select list before WHERE. Moving a piece of SQL means
// moving its values too. The branches of the union must also keep the same 21 columns in the same
// order. error must point to a string, as a failed statement writes to it.
bool read(Connection& c, const Selection& s, const Decimal& opening, Cursor* out, QString* error) {
    const DateKind& kind = dateKind(s.dateKind);
    const QString date = QString::fromLatin1(kind.dateColumn), user = QString::fromLatin1(kind.userColumn);
    // In PostgreSQL a cast gives the parameters of the select list a definite type, so that the
    // column types of the union's branches can be matched.
    const QString amount = c.isPostgres() ? QStringLiteral("CAST(? AS NUMERIC(18,2))") : QStringLiteral("?");
    const QString instant = c.isPostgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    const QString account = s.account.trimmed();
    Params params;

    // The account's documents.
    params.push_back(opening);
    const QString described = descriptionCase(QStringLiteral("h"), &params);
    params.insert(params.end(), {account, dayStart(s.from), dayAfter(s.to)});
    QString documentsWhere = QStringLiteral("h.cctabancar = ? AND h.%1 >= ? AND h.%1 < ?").arg(date);
    if (!s.requests) {
        documentsWhere += QStringLiteral(" AND h.ctipodocum NOT IN (?, ?)");
        params.insert(params.end(), {QStringLiteral("ORD"), QStringLiteral("ORA")});
    }
    // The key tested here is the one the batch branch joins on, so a document that belongs to a
    // batch is not also listed by itself.
    if (s.batches)
        documentsWhere += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM batransfer t WHERE t.cctabancar = h.cctabancar"
                                         " AND t.ctipodocum = h.ctipodocum AND t.nnumdocume = h.nnumdocume)");
    // The chosen date keeps its own column name, and a union takes its names from the first
    // SELECT, so writeWorkbook can look the date up by that name. The arg() with several arguments
    // fills the markers in one pass and does not search the inserted text again.
    QString sql =
        QStringLiteral("SELECT h.cctabancar, a.nsaldactu, i.cnombbanca, h.cbenefbanc, h.nnumdocume, COALESCE(h.cnumtranfe, '') AS cnumtranfe,"
                       " h.ctipodocum, h.%1 AS %1, h.%2 AS %2, h.nmontomovi, h.cdescripc1, h.cdescripc2, a.nsaldactu,"
                       " a.nsaldante, a.nsaldtran, h.cstatusmov, h.nnumdocanu, h.ctiposolic, %3 AS nsaldomovi, %4 AS cdestipdoc, h.%1 AS dfecha"
                       " FROM baencadocu h JOIN bactasbanc a ON a.cctabancar = h.cctabancar"
                       " JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca WHERE %5")
            .arg(date, user, amount, described, documentsWhere);

    // The account's own row.
    const QDateTime now = c.serverNow();
    // The time goes in twice, for the date column and for dfecha, with the opening balance between
    // them as in the select list. This row does not depend on any document, so a range without
    // movements still carries the opening balance.
    params.insert(params.end(), {now, opening, now, account});
    sql += QStringLiteral(" UNION ALL SELECT a.cctabancar, a.nsaldactu, i.cnombbanca, '', 0, '', '', %1, '', 0, '', '', a.nsaldactu,"
                          " a.nsaldante, a.nsaldtran, '', 0, '', %2, '', %1"
                          " FROM bactasbanc a JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca WHERE a.cctabancar = ?")
               .arg(instant, amount);

    // One row per batch and transfer number, of the batch documents created in the range.
    if (s.batches) {
        // Four values serve the select list and three the WHERE. Documents of 100.00 and 50.00 in
        // one batch give a single row of 150.00 when they share a transfer number, and two rows
        // when they do not.
        params.insert(params.end(), {kBatchText, QStringLiteral("NDB"), opening, kBatchText, account, dayStart(s.from), dayAfter(s.to)});
        sql += QStringLiteral(" UNION ALL SELECT a.cctabancar, a.nsaldactu, i.cnombbanca, CAST(? AS VARCHAR(100)), e.nnumlotetr,"
                              " COALESCE(h.cnumtranfe, ''), CAST(? AS VARCHAR(3)),"
                              " e.dfechacrea, e.cciduscrea, SUM(h.nmontomovi), e.cdetalletr, '', a.nsaldactu, a.nsaldante, a.nsaldtran,"
                              " e.cestadolot, 0, '', %1, CAST(? AS VARCHAR(60)), e.dfechacrea"
                              " FROM baencatran e"
                              " JOIN batransfer t ON t.cctabancar = e.cctabancar AND t.nnumlotetr = e.nnumlotetr"
                              " JOIN baencadocu h ON h.cctabancar = t.cctabancar AND h.ctipodocum = t.ctipodocum AND h.nnumdocume = t.nnumdocume"
                              " JOIN bactasbanc a ON a.cctabancar = e.cctabancar JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca"
                              " WHERE e.cctabancar = ? AND h.dfechacrea >= ? AND h.dfechacrea < ?"
                              " GROUP BY a.cctabancar, a.nsaldactu, i.cnombbanca, e.nnumlotetr, COALESCE(h.cnumtranfe, ''), e.dfechacrea,"
                              " e.cciduscrea, e.cdetalletr, a.nsaldante, a.nsaldtran, e.cestadolot")
                   .arg(amount);
    }
    // Ties (a batch numbered as a debit note) end on the description, then the transfer.
    sql += QStringLiteral(" ORDER BY 7, 5, 20, 6");
    if (c.exec(sql, params, out)) return true;
    *error = c.lastError();
    return false;
}

bool readAccounts(Connection& c, const AccountScope& scope, Cursor* out) {
    // An empty filter adds no WHERE at all, which lists the accounts without restriction.
    const SqlFilter mine = scope.filter(QStringLiteral("a.cctabancar"));
    const QString sql = QStringLiteral("SELECT a.cctabancar, i.cnombbanca FROM bactasbanc a JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca%1"
                                       " ORDER BY a.cctabancar")
                            .arg(mine.isEmpty() ? QString() : QStringLiteral(" WHERE ") + mine.sql);
    return c.exec(sql, mine.params, out);
}

ReportVariables variables(const Selection& s, const QDate& workingDay) {
    const DateKind& kind = dateKind(s.dateKind);
    ReportVariables v;
    // leftJustified pads to 35 characters but does not cut a longer account.
    v.set(QStringLiteral("vpbccuenta_0114"), s.account.trimmed().leftJustified(35, u' '));
    v.set(QStringLiteral("vpbcfecha_0114"), kind.value);
    v.set(QStringLiteral("vpbcmodi_0114"), QString::fromUtf8(kind.text));
    v.set(QStringLiteral("vpbcfechas_0114"), QString::number(kind.value));
    v.set(QStringLiteral("vpbcfechaini_0114"), s.from);
    v.set(QStringLiteral("vpbcfechafin_0114"), s.to);
    // Days are counted from the range's date forward to the working day: 1 March against 31 March
    // gives "30", and the working day itself gives "0".
    v.set(QStringLiteral("vpbcinicial_0114"), QString::number(s.from.daysTo(workingDay)));
    v.set(QStringLiteral("vpbcfinal_0114"), QString::number(s.to.daysTo(workingDay)));
    v.set(QStringLiteral("vpbnsuma_0114"), 0);
    v.set(QStringLiteral("vpbmovi_0114"), QStringLiteral(" "));
    return v;
}

QString dateRefusal(const QDate& from, const QDate& to, const QDate& workingDay) {
    // Equal dates pass each check. When both dates lie after the working day, the message about
    // the first one is returned.
    if (from > workingDay) return QStringLiteral("La fecha inicial debe ser menor o igual a la fecha actual");
    if (to > workingDay) return QStringLiteral("La fecha final debe ser menor o igual a la fecha actual");
    if (to < from) return QStringLiteral("La fecha final debe ser mayor o igual a la fecha inicial");
    return {};
}

}  // namespace bankbook
