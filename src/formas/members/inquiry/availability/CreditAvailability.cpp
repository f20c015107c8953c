#include "CreditAvailability.h"

#include "db/Connection.h"
#include "db/DataSession.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <QSet>

namespace availability {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const Decimal kHundred(100);

QString text(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toDecimal(); }
Decimal percentOf(const Decimal& base, const Decimal& percent) { return (base * percent / kHundred).rounded(2); }

// The member's instances of products that count for credit availability, with their
// product's global percentage; `extra` narrows them.
QString instancesSql(const QString& extra) {
    return QStringLiteral(
               "SELECT d.ccoddeducc, d.cnumdeducc, d.nmtoprinci, d.nmtointere, COALESCE(c.cdesdeducc, '') AS cdesdeducc"
               " FROM dededucaso d JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
               " WHERE d.cidasociad = ? AND c.cdispocred = 'S'%1 ORDER BY d.ccoddeducc, d.cnumdeducc")
        .arg(extra);
}

QString instanceCode(const Cursor& c, int r) { return text(c, r, "ccoddeducc") + QLatin1Char('-') + text(c, r, "cnumdeducc"); }

// The first membership-bonus row of a line whose range of days holds `days`.
Decimal bonusOf(const Cursor& increments, const QString& lineCode, qint64 days) {
    for (int r = 0; r < increments.rowCount(); ++r)
        if (text(increments, r, "ccodigolin") == lineCode && increments.value(r, QStringLiteral("nperiomini")).toInt() <= days
            && days <= increments.value(r, QStringLiteral("nperiomaxi")).toInt())
            return amount(increments, r, "nporcincre");
    return Decimal();
}

const QString kIncrementsSql =
    QStringLiteral("SELECT ccodigolin, nperiomini, nperiomaxi, nporcincre FROM crtiemincr%1 ORDER BY ccodigolin, cconsecuti");

}  // namespace

CreditAvailability::CreditAvailability(Connection& c, DataSession& session, QDate workingDate)
    : m_conn(c), m_session(session), m_today(workingDate) {}

const QStringList& CreditAvailability::lineColumns() {
    static const QStringList c = {QStringLiteral("ccodigolin"), QStringLiteral("cdetalleli"), QStringLiteral("cdiscreglo"),
                                  QStringLiteral("ccapacpago"), QStringLiteral("nporccapag"), QStringLiteral("ndispxsala"),
                                  QStringLiteral("cdistiempo")};
    return c;
}
const QStringList& CreditAvailability::savingsColumns() {
    static const QStringList c = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("nmtoprinci"),
                                  QStringLiteral("ccoddeducc02")};
    return c;
}
const QStringList& CreditAvailability::availableColumns() {
    static const QStringList c = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("npordispon"),
                                  QStringLiteral("ndisponible")};
    return c;
}
const QStringList& CreditAvailability::loanColumns() {
    static const QStringList c = {QStringLiteral("cnumoperac"), QStringLiteral("nsaldocred")};
    return c;
}
const QStringList& CreditAvailability::allLinesColumns() {
    static const QStringList c = {QStringLiteral("cnumoperac"),    QStringLiteral("cdetalleli"),       QStringLiteral("ctipodispo"),
                                  QStringLiteral("ntotalahorros"), QStringLiteral("ntotalahorrocomp"), QStringLiteral("ntotalcreditos"),
                                  QStringLiteral("ndiferencia")};
    return c;
}

Cursor& CreditAvailability::cursor(const QString& name) { return m_session.cursor(name); }

void CreditAvailability::fail() { Dialogs::current().message(sqlErrorMessage(m_conn), kSystem, Dialogs::Icon::Stop); }
void CreditAvailability::stop(const QString& message) { Dialogs::current().message(message, kSystem, Dialogs::Icon::Stop); }

bool CreditAvailability::loadLines() {
    Cursor& lines = cursor(kLines);
    Cursor read;
    const bool ok = m_conn.exec(
        QStringLiteral("SELECT ccodigolin, COALESCE(cdetalleli, '') AS cdetalleli, cdiscreglo, ccapacpago, nporccapag,"
                       " ndispxsala, cdistiempo FROM crcodlinea WHERE cdesactlin <> 'S' ORDER BY ccodigolin"),
        {}, &read);
    lines.reset(lineColumns());
    if (!ok) {
        fail();
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r) {
        Cursor::Row row;
        for (const QString& c : lineColumns()) row.push_back(read.value(r, c));
        lines.append(std::move(row));
    }
    lines.first();
    return true;
}

bool CreditAvailability::settingsOf(const QString& lineCode, Settings* out) {
    const Cursor& lines = cursor(kLines);
    int at = -1;
    for (int r = 0; r < lines.rowCount() && at < 0; ++r)
        if (text(lines, r, "ccodigolin") == lineCode) at = r;
    if (at < 0) return false;
    out->code = lineCode;
    out->global = text(lines, at, "cdiscreglo");
    out->capacity = text(lines, at, "ccapacpago") == QLatin1String("S");
    out->capacityPercent = amount(lines, at, "nporccapag");
    out->salaryPercent = amount(lines, at, "ndispxsala");
    out->byTime = text(lines, at, "cdistiempo") == QLatin1String("S");
    if (out->global != QLatin1String("S")) return true;
    // A global line takes its payment capacity and salary share from the credit parameters.
    Cursor params;
    if (!m_conn.exec(QStringLiteral("SELECT ccapacpago, nporccapag, ndispxsala FROM crparametr"), {}, &params)) {
        fail();
        return true;
    }
    if (params.isEmpty()) return true;
    out->capacity = text(params, 0, "ccapacpago") == QLatin1String("S");
    out->capacityPercent = amount(params, 0, "nporccapag");
    out->salaryPercent = amount(params, 0, "ndispxsala");
    return true;
}

Decimal CreditAvailability::bonusFor(const QString& lineCode, const Member& member, bool* ok) {
    *ok = true;
    if (!member.entryDate.isValid()) return Decimal();
    Cursor increments;
    if (!m_conn.exec(kIncrementsSql.arg(QStringLiteral(" WHERE ccodigolin = ?")), {lineCode}, &increments)) {
        fail();
        *ok = false;
        return Decimal();
    }
    return bonusOf(increments, lineCode, member.entryDate.daysTo(m_today));
}

OneLineFigures CreditAvailability::met_calcudispo(const Member& member, const QString& lineCode) {
    OneLineFigures f;
    Settings line;
    if (!settingsOf(lineCode, &line)) return f;
    const bool global = line.global == QLatin1String("S");
    const bool byLine = line.global == QLatin1String("N");
    const bool salary = line.salaryPercent > Decimal();

    bool ok = true;
    if (line.byTime) f.bonus = bonusFor(lineCode, member, &ok);
    if (!ok) return OneLineFigures{};

    // The savings counted.
    Cursor& savings = cursor(kSavings);
    savings.reset(savingsColumns());
    Cursor instances;
    const QString narrow = global ? QStringLiteral(" AND c.ndispgloba > 0")
                                  : QStringLiteral(" AND c.ccoddeducc IN (SELECT cproductos FROM crdispxlin WHERE ccodigolin = ?)");
    Params params{member.id};
    if (!global) params.push_back(lineCode);
    if (!m_conn.exec(instancesSql(narrow), params, &instances)) {
        fail();
        return OneLineFigures{};
    }
    if (instances.isEmpty() && !salary) {
        OneLineFigures none;
        none.kind = kNoCriterion;
        stop(QStringLiteral("No existe criterio para calcular disponibles de crédito"));
        return none;
    }
    for (int r = 0; r < instances.rowCount(); ++r) {
        savings.append({instanceCode(instances, r), text(instances, r, "cdesdeducc").left(20),
                        amount(instances, r, "nmtoprinci") + amount(instances, r, "nmtointere"), text(instances, r, "ccoddeducc")});
        f.totalSavings += savings.value(savings.rowCount() - 1, QStringLiteral("nmtoprinci")).toDecimal();
    }
    if (salary) {
        savings.append({kSalaryCode, kSalaryText.left(20), member.grossSalary, kSalaryCode});
        f.totalSavings += member.grossSalary;
    }

    // The percentages: the line's own, else the salary alone (by line) or the products'
    // global percentages (global line). Only the principal counts.
    struct Available {
        QString code, description;
        Decimal percent, amount;
    };
    std::vector<Available> available;
    Cursor percents;
    if (!m_conn.exec(QStringLiteral("SELECT cproductos, npordispon FROM crdispxlin WHERE ccodigolin = ? AND npordispon > 0"),
                     {lineCode}, &percents)) {
        fail();
        return OneLineFigures{};
    }
    auto availableFrom = [&](const QHash<QString, Decimal>& byProduct) {
        for (int r = 0; r < instances.rowCount(); ++r) {
            const auto it = byProduct.constFind(text(instances, r, "ccoddeducc"));
            if (it == byProduct.constEnd()) continue;
            const Decimal percent = *it + f.bonus;
            available.push_back({instanceCode(instances, r), text(instances, r, "cdesdeducc").left(20), percent,
                                 percentOf(amount(instances, r, "nmtoprinci"), percent)});
        }
    };
    if (!percents.isEmpty()) {
        QHash<QString, Decimal> byProduct;
        for (int r = 0; r < percents.rowCount(); ++r) byProduct.insert(text(percents, r, "cproductos"), amount(percents, r, "npordispon"));
        availableFrom(byProduct);
    } else if (byLine && salary) {
        // The salary alone.
    } else if (global) {
        Cursor products;
        if (!m_conn.exec(QStringLiteral("SELECT ccoddeducc, ndispgloba FROM decdeducci WHERE cacumcuota = 'S' AND cactivoaso = 'S'"
                                        " AND cdispocred = 'S' ORDER BY ccoddeducc"),
                         {}, &products)) {
            fail();
            return OneLineFigures{};
        }
        if (products.isEmpty()) {
            stop(QString::fromUtf8("Esta línea no posee disponibilidades globales"));
            return OneLineFigures{};
        }
        QHash<QString, Decimal> byProduct;
        for (int r = 0; r < products.rowCount(); ++r) byProduct.insert(text(products, r, "ccoddeducc"), amount(products, r, "ndispgloba"));
        availableFrom(byProduct);
        if (available.empty()) {
            stop(QStringLiteral("Los produtos no estan ligados a las disponibilidades"));
            return OneLineFigures{};
        }
    } else {
        stop(QString::fromUtf8("Esta línea no posee disponibilidades definidas"));
        return OneLineFigures{};
    }

    Cursor& perProduct = cursor(kAvailable);
    perProduct.reset(availableColumns());
    for (const Available& a : available) {
        if (a.amount <= Decimal()) continue;
        perProduct.append({a.code, a.description, a.percent, a.amount});
        f.totalAvailable += a.amount;
    }
    if (salary) {
        const Decimal percent = line.salaryPercent + f.bonus;
        const Decimal share = percentOf(member.grossSalary, percent);
        perProduct.append({kSalaryCode, kSalaryText.left(20), percent, share});
        f.totalAvailable += share;
    }

    // The loans that draw on the same availability.
    Cursor& loans = cursor(kLoans);
    loans.reset(loanColumns());
    Cursor read;
    bool readOk;
    if (global) {
        f.kind = kGlobal;
        readOk = m_conn.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.ncuotapres FROM crprestamo p"
                                            " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                            " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND l.cdiscreglo = 'S' ORDER BY p.cnumoperac"),
                             {member.id}, &read);
    } else {
        f.kind = kByLine;
        // The loans on the line's reference lines, then those on the line itself.
        readOk = m_conn.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.ncuotapres,"
                                            " CASE WHEN p.ccodigolin = ? THEN 1 ELSE 0 END AS nown FROM crprestamo p"
                                            " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND (p.ccodigolin = ? OR p.ccodigolin IN"
                                            " (SELECT x.ccodigolin FROM crrefexlin x WHERE x.ccodlinref = ?))"
                                            " ORDER BY nown, p.cnumoperac"),
                             {lineCode, member.id, lineCode, lineCode}, &read);
    }
    if (!readOk) {
        fail();
        OneLineFigures kindOnly;
        kindOnly.kind = f.kind;
        return kindOnly;
    }
    Decimal instalments;
    for (int r = 0; r < read.rowCount(); ++r) {
        loans.append({text(read, r, "cnumoperac"), amount(read, r, "nsaldocred")});
        f.totalLoans += amount(read, r, "nsaldocred");
        instalments += amount(read, r, "ncuotapres");
    }

    // The payment capacity.
    if (line.capacity) {
        f.capacity = percentOf(member.grossSalary, line.capacityPercent) - instalments;
        f.capacityEnabled = true;
        f.capacityFavourable = f.capacity > Decimal();
    } else if (byLine) {
        Dialogs::current().message(QStringLiteral("Esta linea no maneja capacidad de pago"), kSystem, Dialogs::Icon::Information);
    }

    f.net = f.totalAvailable - f.totalLoans;
    f.netEnabled = true;
    f.netFavourable = !f.net.isNegative();
    savings.first();
    perProduct.first();
    loans.first();
    f.completed = true;
    return f;
}

bool CreditAvailability::met_traetodasdispo(const Member& member) {
    Cursor& all = cursor(kAllLines);
    all.reset(allLinesColumns());
    cursor(kSavings).reset(savingsColumns());
    cursor(kAvailable).reset(availableColumns());
    cursor(kLoans).reset(loanColumns());
    const Cursor& lines = cursor(kLines);

    // Each kind of row is read once for all the lines.
    Cursor instances, percents, increments, references, loans;
    const bool ok =
        m_conn.exec(instancesSql(QString()), {member.id}, &instances)
        && m_conn.exec(QStringLiteral("SELECT x.ccodigolin, x.cproductos, x.npordispon FROM crdispxlin x"), {}, &percents)
        && m_conn.exec(kIncrementsSql.arg(QString()), {}, &increments)
        && m_conn.exec(QStringLiteral("SELECT ccodigolin, ccodlinref FROM crrefexlin"), {}, &references)
        // The member's balances per line, in each loan's own currency as the one-line
        // view reads them (the credits panel's filter and switch change nothing here).
        && m_conn.exec(QStringLiteral("SELECT ccodigolin, SUM(nsaldocred) AS nsaldocred FROM crprestamo"
                                      " WHERE cidasociad = ? AND nsaldocred > 0 GROUP BY ccodigolin"),
                       {member.id}, &loans);
    if (!ok) {
        fail();
        return false;
    }
    Decimal totalSavings;
    // Principals of the member per product counted (all percentages listed may name them).
    Cursor listed;
    if (!m_conn.exec(QStringLiteral("SELECT d.ccoddeducc, d.nmtoprinci FROM dededucaso d WHERE d.cidasociad = ?"), {member.id}, &listed)) {
        fail();
        return false;
    }
    for (int r = 0; r < instances.rowCount(); ++r) totalSavings += amount(instances, r, "nmtoprinci");
    QHash<QString, Decimal> balanceByLine;
    for (int r = 0; r < loans.rowCount(); ++r) balanceByLine.insert(text(loans, r, "ccodigolin"), amount(loans, r, "nsaldocred"));

    const qint64 days = member.entryDate.isValid() ? member.entryDate.daysTo(m_today) : -1;
    for (int l = 0; l < lines.rowCount(); ++l) {
        const QString code = text(lines, l, "ccodigolin");
        const Decimal bonus = text(lines, l, "cdistiempo") == QLatin1String("S") && days >= 0 ? bonusOf(increments, code, days)
                                                                                               : Decimal();
        bool hasPercents = false;
        Decimal gross;
        for (int p = 0; p < percents.rowCount(); ++p) {
            if (text(percents, p, "ccodigolin") != code) continue;
            hasPercents = true;
            const QString product = text(percents, p, "cproductos");
            const Decimal percent = amount(percents, p, "npordispon") + bonus;
            for (int r = 0; r < listed.rowCount(); ++r)
                if (text(listed, r, "ccoddeducc") == product) gross += percentOf(amount(listed, r, "nmtoprinci"), percent);
        }
        // The balances on the line's reference lines, the line itself not included.
        Decimal credits;
        for (int x = 0; x < references.rowCount(); ++x)
            if (text(references, x, "ccodlinref") == code) credits += balanceByLine.value(text(references, x, "ccodigolin"));
        const Decimal net = (hasPercents ? gross : totalSavings) - credits;
        all.append({code, text(lines, l, "cdetalleli").left(40), hasPercents ? kByLine : kGlobal, totalSavings, gross, credits, net});
    }
    all.first();
    return true;
}

}  // namespace availability
