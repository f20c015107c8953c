/*
 * Turns a selection of bank documents into one parameterised statement, runs it, and prepares the
 * named values that go with the result. buildQuery resolves the chosen list values through the
 * constant tables and either fills the SQL with its parameters or sets a refusal, which read
 * reports without touching the database. variables resolves the same choices with the same
 * fallbacks, so what is printed agrees with what was selected. permittedDates and outsidePermitted
 * deal with users whose dates are limited: the first reads the limits, the second words the
 * refusal.
 */
#include "BankDocumentReport.h"

#include "db/Connection.h"

#include <QStringList>

namespace bankreport {

const std::vector<DocumentKind>& documentKinds() {
    static const std::vector<DocumentKind> kinds = {
        {"Cheques", "01", "CKS", "Cheques"},
        {"Depósitos", "02", "DEP", "Depósitos"},
        {"Nota Crédito", "03", "NCR", "Nota Crédito"},
        {"Nota Débito", "04", "NDB", "Nota Débito"},
        {"Anulación Cheques", "05", "CKA", "Anulación Cheques"},
        {"Anulación NC", "06", "NCA", "Anulación NC"},
        {"Anulación ND", "07", "NDA", "Anulación ND"},
        {"Anulación de Depósitos", "08", "DPA", "Anulación de Depósitos"},
        {"Anulación Ordenes", "09", "ORA", "Anulación de Solicitudes"},
        {"Ordenes", "10", "ORD", "Solicitudes"},
        {"Inversion Credito", "11", "NCI", "Notas de Crédito de Inversiones Temporales"},
        {"Inversion Debito", "12", "NDI", "Notas de Débito de Inversiones Temporales"},
        {"Todos", "13", "TOD", "Todos los Tipos"},
    };
    return kinds;
}

const DocumentKind* documentKind(const QString& value) {
    // The match is exact, so "1" does not find "01". The pointer refers to the static table and
    // stays valid for the life of the program.
    for (const DocumentKind& k : documentKinds())
        if (value == QLatin1String(k.value)) return &k;
    return nullptr;
}

const std::vector<StatusKind>& statusKinds() {
    static const std::vector<StatusKind> kinds = {
        {"Orden", "1", "O"}, {"No Impreso", "2", "N"}, {"Impreso/No Aplic.", "3", "I"},
        {"Aplicado", "4", "A"}, {"Conciliado", "5", "C"}, {"Todos", "6", "Z"},
    };
    return kinds;
}

const std::vector<DateKind>& dateKinds() {
    static const std::vector<DateKind> kinds = {
        {"Creación", 1, "dfechacrea"}, {"Modificación", 2, "dfechamodi"},
        {"Aplicación", 3, "dfechaapli"}, {"Conciliación", 4, "dfechaconc"},
    };
    return kinds;
}

namespace {
const DateKind& dateKindOf(int value) {
    for (const DateKind& k : dateKinds())
        if (k.value == value) return k;
    // An unknown number means creation. That includes 5, which the bank book's own table has and
    // this one lacks.
    return dateKinds().front();
}
QString statusOf(const QString& value) {
    for (const StatusKind& k : statusKinds())
        if (value == QLatin1String(k.value)) return QString::fromLatin1(k.status);
    // An unknown value selects "Z", which buildQuery treats as no condition on the status.
    return QStringLiteral("Z");
}
}  // namespace

Query buildQuery(const Selection& s) {
    // Conditions and parameters grow side by side. The placeholders all stand in the WHERE, so
    // each condition has to push its values at the moment it is added, or the later ones shift.
    Query q;
    const DocumentKind* kind = documentKind(s.kind);
    if (!kind) kind = &documentKinds().back();
    const QString column = QString::fromLatin1(dateKindOf(s.dateKind).column);   // one of four fixed names
    QStringList where{QStringLiteral("h.cctabancar = ?")};
    q.params.push_back(s.account.trimmed());
    const QString code = QString::fromLatin1(kind->code);
    if (code != u"TOD") {
        where << QStringLiteral("h.ctipodocum = ?");
        q.params.push_back(code);
    }
    const QString status = statusOf(s.status);
    if (status != u"Z") {
        where << QStringLiteral("h.cstatusmov = ?");
        q.params.push_back(status);
    }
    // The two request marks matter for ORD alone. Neither marked is refused, one marked adds a
    // condition on ctiposolic, and both marked add none. A refused query returns with its SQL
    // still empty.
    if (code == u"ORD") {
        if (!s.requestCheques && !s.requestTransfers) {
            q.refusal = QStringLiteral("Debe marcar los tipos de solicitud que desea emitir");
            return q;
        }
        if (s.requestCheques != s.requestTransfers) {
            where << QStringLiteral("h.ctiposolic = ?");
            q.params.push_back(s.requestCheques ? QStringLiteral("C") : QStringLiteral("T"));
        }
    }
    if (s.byDates) {
        where << QStringLiteral("h.%1 >= ? AND h.%1 < ?").arg(column);
        q.params.push_back(s.from);
        // The upper limit is the day after the last one and is exclusive: for a range ending 31
        // March, a document of 31 March at 18:40 is below 1 April and is included.
        q.params.push_back(s.to.addDays(1));
    } else {
        // A zero leaves that side open: from 100 and to 0 reads number 100 and upwards.
        if (s.fromNumber != 0) {
            where << QStringLiteral("h.nnumdocume >= ?");
            q.params.push_back(s.fromNumber);
        }
        if (s.toNumber != 0) {
            where << QStringLiteral("h.nnumdocume <= ?");
            q.params.push_back(s.toNumber);
        }
        // The permitted range always tests the creation date, whatever date kind was chosen, and
        // is applied in a run by numbers; a run by dates does not look at it here.
        if (s.permitted) {
            where << QStringLiteral("h.dfechacrea >= ? AND h.dfechacrea < ?");
            q.params.push_back(s.permitted->first);
            q.params.push_back(s.permitted->second.addDays(1));
        }
    }
    // The comparison is with the user's name, not the code. As it stands in the WHERE, it also
    // removes documents whose creator has no row in geadminusu, which the left join alone would
    // keep.
    if (!s.userName.trimmed().isEmpty()) {
        where << QStringLiteral("u.cnomusuari = ?");
        q.params.push_back(s.userName.trimmed());
    }
    // A document comes back once per line in badetadocu, with its own amount repeated as total:
    // one of 500.00 with two lines shows 500.00 twice. Adding up documents therefore means taking
    // total once for each, while nmontomovi belongs to the line.
    q.sql = QStringLiteral("SELECT COALESCE(i.cnombbanca, '') AS cnombbanca, h.cctabancar, h.cbenefbanc, h.cstatusmov, h.%1,"
                           " h.cusuariosi, COALESCE(u.cnomusuari, '') AS cnomusuari, h.cnumasient, h.ctipasient, h.nnumdocume,"
                           " h.ctipodocum, h.cdescripc1, h.ctiposolic, l.ctipomovim, h.nmontomovi AS total, l.nmontomovi,"
                           " l.cdocurefer, l.cdetalleli, COALESCE(k.cdescripci, '') AS cdescripci, h.dfechacrea, l.ccuentacon"
                           " FROM baencadocu h"
                           " JOIN badetadocu l ON l.ctipodocum = h.ctipodocum AND l.nnumdocume = h.nnumdocume"
                           " AND l.cctabancar = h.cctabancar"
                           " LEFT JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
                           " LEFT JOIN geadminusu u ON u.ccodigousu = h.cusuariosi"
                           " LEFT JOIN bactasbanc b ON b.cctabancar = h.cctabancar"
                           " LEFT JOIN bainstbanc i ON i.ccodibanca = b.ccodibanca"
                           " WHERE %2 ORDER BY h.cctabancar, h.ctipodocum, h.nnumdocume")
                .arg(column, where.join(QStringLiteral(" AND ")));
    return q;
}

bool read(Connection& c, const Selection& s, Cursor* out, QString* error) {
    const Query q = buildQuery(s);
    // A refusal travels through the same error text as a database failure, so the caller sees
    // false in both cases.
    if (!q.refusal.isEmpty()) {
        *error = q.refusal;
        return false;
    }
    if (c.exec(q.sql, q.params, out)) return true;
    *error = c.lastError();
    return false;
}

QString paddedAccount(const QString& account, const Installation& in) {
    // "1234" gets 11 blanks at the default width of 15; a longer account is not cut.
    const int width = in.isClient({"E002"}) ? 17 : in.isClient({"0129"}) ? 19 : 15;
    return account.trimmed().leftJustified(width, u' ');
}

ReportVariables variables(const Selection& s, const Installation& in) {
    const DocumentKind* kind = documentKind(s.kind);
    if (!kind) kind = &documentKinds().back();
    const DateKind& date = dateKindOf(s.dateKind);
    ReportVariables v;
    v.set(QStringLiteral("vpbccuenta_0111"), paddedAccount(s.account, in));
    v.set(QStringLiteral("vpbccodigo_0111"), s.bank.trimmed());
    // The type's code goes here, such as "CKS", while vpbcdocum_0111 below receives the list
    // value, such as "01".
    v.set(QStringLiteral("vpbctipo_0111"), QString::fromLatin1(kind->code));
    v.set(QStringLiteral("vpbcdescri_0111"), QString::fromUtf8(kind->description));
    v.set(QStringLiteral("vpbcstatus_0111"), statusOf(s.status));
    v.set(QStringLiteral("vpbcfecha_0111"), date.value);
    v.set(QStringLiteral("vpbcmodifica_0111"), s.byDates ? QString::fromUtf8(date.text) : QString());
    v.set(QStringLiteral("vpbcdocum_0111"), QString::fromLatin1(kind->value));
    v.set(QStringLiteral("vpbcfechas_0111"), QString::number(date.value));
    // In a run by numbers both dates are set to empty text. The two arms are wrapped in Value
    // because a conditional expression needs one common type.
    v.set(QStringLiteral("vpbcfechaini_0111"), s.byDates ? Value(s.from) : Value(QString()));
    v.set(QStringLiteral("vpbcfechafin_0111"), s.byDates ? Value(s.to) : Value(QString()));
    return v;
}

// An empty result has two meanings, so the caller has to look at *failed before taking it as "no
// limits". A user without a row, or with a flag other than "S", gives none with *failed false.
std::optional<std::pair<QDate, QDate>> permittedDates(Connection& c, const QString& user, bool* failed) {
    *failed = false;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cvalidafec, dvalfecini, dvalfecfin FROM geadminusu WHERE ccodigousu = ?"), {user.trimmed()}, &r)) {
        *failed = true;
        return std::nullopt;
    }
    // The test for an empty cursor comes first, so the flag is read only when there is a row.
    if (r.isEmpty() || r.value(0, 0).toString().trimmed() != u"S") return std::nullopt;
    return std::pair{r.value(0, 1).toDate(), r.value(0, 2).toDate()};
}

QString outsidePermitted(const QString& user, const QDate& from, const QDate& to, const std::pair<QDate, QDate>& permitted,
                         const QString& joint) {
    // Both limits are inclusive: with 1 to 31 March permitted, exactly that range passes, and a
    // start on 28 February is refused.
    if (from >= permitted.first && to <= permitted.second) return {};
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    // The dates are joined to the joint as it comes, so it has to bring its own blanks at both
    // ends, as the default one does.
    return QStringLiteral("Estimado usuario ") + user.trimmed() + QStringLiteral(": ") + u'\n'
           + QStringLiteral("El rango de fechas que ha seleccionado no se encuentra dentro del rango de fechas permitido. ") + u'\n'
           + QStringLiteral("Por favor intente con un rango igual o superior a la fecha ") + permitted.first.toString(fmt)
           + joint + permitted.second.toString(fmt) + QStringLiteral(".");
}

}  // namespace bankreport
