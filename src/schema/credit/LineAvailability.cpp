/*
 * Works out what a member can still borrow on one credit line from savings, gross salary, running
 * loans and payment capacity. lineSettings() has to run first, because lineFigure() takes the line
 * as resolved, with a global line's shares already replaced from crparametr. lineFigure() then
 * builds the savings, available and loans sets in that order and leaves early on a failed read or
 * a missing criterion; availabilityRows() turns a completed figure into one row.
 * registerAvailabilityFunction() chains these steps behind the table function. No state is kept
 * between calls, and the reason for a failed read stays in the connection's last error.
 */
#include "LineAvailability.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"

#include <QHash>

namespace schema::credit {

namespace {

const Decimal kHundred(100);
// Takes the place of a product code in the savings and available sets, so the salary row can be
// told from the product rows.
const QString kSalaryCode = QStringLiteral("SAL-BRUTO");
const QString kSalaryText = QStringLiteral("DISPONIBILIDAD SOBRE SALARIO BRUTO");
const QString kCapacityComment = QStringLiteral("POR CAPACIDAD DE PAGO");

// Trims, so codes padded with blanks still compare equal and still match as hash keys in
// lineFigure().
QString text(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toDecimal(); }
// Names one instance of a product: code 0012 with number 3 gives "0012-3". Two instances of the
// same product therefore stay apart in the sets.
QString instanceCode(const Cursor& c, int r) { return text(c, r, "ccoddeducc") + QLatin1Char('-') + text(c, r, "cnumdeducc"); }

}  // namespace

// The first column takes the instance code and ccoddeducc02 the bare product code. lineFigure()
// appends by position, so a change of order here must be made there too.
const QStringList& savingsSetColumns() {
    static const QStringList c = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("nmtoprinci"),
                                  QStringLiteral("ccoddeducc02")};
    return c;
}
const QStringList& availableSetColumns() {
    static const QStringList c = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("npordispon"),
                                  QStringLiteral("ndisponible")};
    return c;
}
const QStringList& loanSetColumns() {
    static const QStringList c = {QStringLiteral("cnumoperac"), QStringLiteral("nsaldocred")};
    return c;
}
// availabilityRows() fills these by position, so the order here and the order of its append must
// stay the same.
const QStringList& resultColumns() {
    static const QStringList c = {QStringLiteral("cdetalleli"), QStringLiteral("ndispo"),     QStringLiteral("npordispo"),
                                  QStringLiteral("ncapaci"),    QStringLiteral("nporendeuda"), QStringLiteral("ccomenta"),
                                  QStringLiteral("ccodigolin"), QStringLiteral("cdispo")};
    return c;
}

// Multiplies before dividing and rounds once, to two decimals: 33.33 percent of 1250.50 is
// 416.79165, kept as 416.79.
Decimal percentOf(const Decimal& base, const Decimal& percent) { return (base * percent / kHundred).rounded(2); }

// `extra` is set in just before ORDER BY, so it must begin with " AND" and may use the aliases d
// and c. Its placeholders come after the member id, which is bound first.
QString availabilityInstancesSql(const QString& extra) {
    return QStringLiteral(
               "SELECT d.ccoddeducc, d.cnumdeducc, d.nmtoprinci, d.nmtointere, COALESCE(c.cdesdeducc, '') AS cdesdeducc"
               " FROM dededucaso d JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
               " WHERE d.cidasociad = ? AND c.cdispocred = 'S'%1 ORDER BY d.ccoddeducc, d.cnumdeducc")
        .arg(extra);
}

// Both ends of a range count, and the first matching row wins. With rows 0-365 at 1 and 365-730 at
// 2, in that order, day 365 gets 1 and day 366 gets 2. Zero when no range holds the days.
Decimal membershipBonus(const Cursor& increments, const QString& lineCode, qint64 days) {
    for (int r = 0; r < increments.rowCount(); ++r)
        if (text(increments, r, "ccodigolin") == lineCode && increments.value(r, QStringLiteral("nperiomini")).toInt() <= days
            && days <= increments.value(r, QStringLiteral("nperiomaxi")).toInt())
            return amount(increments, r, "nporcincre");
    return Decimal();
}

// `where` must be empty, which reads the ranges of every line, or start with a blank. The order by
// cconsecuti decides which of two overlapping ranges membershipBonus() meets first.
QString incrementsSql(const QString& where) {
    return QStringLiteral("SELECT ccodigolin, nperiomini, nperiomaxi, nporcincre FROM crtiemincr%1 ORDER BY ccodigolin, cconsecuti")
        .arg(where);
}

bool applyGlobalParameters(Connection& c, LineSettings* line) {
    Cursor params;
    if (!c.exec(QStringLiteral("SELECT ccapacpago, nporccapag, ndispxsala FROM crparametr"), {}, &params)) return false;
    // An empty parameter table is no failure: the line keeps the capacity and salary share it
    // already had.
    if (params.isEmpty()) return true;
    line->capacity = text(params, 0, "ccapacpago") == QLatin1String("S");
    line->capacityPercent = amount(params, 0, "nporccapag");
    line->salaryPercent = amount(params, 0, "ndispxsala");
    return true;
}

// A false answer with readFailed unset means that the line does not exist. When the parameters of
// a global line cannot be read, `out` has already been filled with the line's own values, so
// callers must go by the result and not by the contents.
bool lineSettings(Connection& c, const QString& lineCode, LineSettings* out, bool* readFailed) {
    *readFailed = false;
    Cursor read;
    if (!c.exec(QStringLiteral("SELECT ccodigolin, COALESCE(cdetalleli, '') AS cdetalleli, cdiscreglo, ccapacpago, nporccapag,"
                               " ndispxsala, cdistiempo FROM crcodlinea WHERE ccodigolin = ?"),
                {lineCode.trimmed()}, &read)) {
        *readFailed = true;
        return false;
    }
    if (read.isEmpty()) return false;
    out->code = lineCode.trimmed();
    out->description = text(read, 0, "cdetalleli");
    out->global = text(read, 0, "cdiscreglo");
    out->capacity = text(read, 0, "ccapacpago") == QLatin1String("S");
    out->capacityPercent = amount(read, 0, "nporccapag");
    out->salaryPercent = amount(read, 0, "ndispxsala");
    out->byTime = text(read, 0, "cdistiempo") == QLatin1String("S");
    // Runs after the line's own columns are set, since it overwrites three of them.
    if (out->global == QLatin1String("S") && !applyGlobalParameters(c, out)) {
        *readFailed = true;
        return false;
    }
    return true;
}

// Expects `line` from lineSettings(). The outcome is read from two flags: readFailed for a
// database error, completed for a full result; with neither set, the last note tells why it
// stopped.
LineFigure lineFigure(Connection& c, const AvailabilityMember& member, const LineSettings& line, const QDate& today) {
    LineFigure f;
    // Starts from a blank figure so that no half-made totals get out; only the notes and savings
    // gathered so far are moved over. After this call `f` must not be used for those two.
    const auto failed = [&f] {
        LineFigure none;
        none.readFailed = true;
        none.notes = std::move(f.notes);
        none.savings = std::move(f.savings);
        return none;
    };
    // Ends without an error: the message becomes the last note, and the savings already listed can
    // still be shown.
    const auto stopped = [&f](const QString& message, const QString& kind = QString()) {
        LineFigure none;
        none.kind = kind;
        none.notes = std::move(f.notes);
        none.savings = std::move(f.savings);
        none.notes.push_back({message});
        return none;
    };
    const QString& lineCode = line.code;
    const bool global = line.global == QLatin1String("S");
    const bool byLine = line.global == QLatin1String("N");
    const bool salary = line.salaryPercent > Decimal();

    // Without a valid entry date no days can be counted, and the bonus stays zero.
    if (line.byTime && member.entryDate.isValid()) {
        Cursor increments;
        if (!c.exec(incrementsSql(QStringLiteral(" WHERE ccodigolin = ?")), {lineCode}, &increments)) return failed();
        f.bonus = membershipBonus(increments, lineCode, member.entryDate.daysTo(today));
    }

    // The savings counted.
    f.savings.reset(savingsSetColumns());
    Cursor instances;
    // A global line counts products with a global percentage; any other line counts the products
    // listed for it in crdispxlin, whatever their percentage.
    const QString narrow = global ? QStringLiteral(" AND c.ndispgloba > 0")
                                  : QStringLiteral(" AND c.ccoddeducc IN (SELECT cproductos FROM crdispxlin WHERE ccodigolin = ?)");
    // The order follows the placeholders: member id in the base query, then the line code in the
    // added condition.
    Params params{member.id};
    if (!global) params.push_back(lineCode);
    if (!c.exec(availabilityInstancesSql(narrow), params, &instances)) return failed();
    // A salary share is a criterion of its own, so a member without savings goes on when the line
    // has one.
    if (instances.isEmpty() && !salary)
        return stopped(QStringLiteral("No existe criterio para calcular disponibles de crédito"), QStringLiteral("SIN CRITERIO"));
    for (int r = 0; r < instances.rowCount(); ++r) {
        // Savings count principal plus interest, while the availability further down uses the
        // principal alone. Principal 1000 and interest 50 at 80 percent give savings of 1050 but
        // 800 available.
        const Decimal counted = amount(instances, r, "nmtoprinci") + amount(instances, r, "nmtointere");
        f.savings.append({instanceCode(instances, r), text(instances, r, "cdesdeducc").left(20), counted, text(instances, r, "ccoddeducc")});
        f.totalSavings += counted;
    }
    if (salary) {
        f.savings.append({kSalaryCode, kSalaryText.left(20), member.grossSalary, kSalaryCode});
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
    if (!c.exec(QStringLiteral("SELECT cproductos, npordispon FROM crdispxlin WHERE ccodigolin = ? AND npordispon > 0"),
                {lineCode}, &percents))
        return failed();
    // Walks the instances read above, so one product percentage applies to each of its instances.
    // A product without an entry is skipped. The bonus adds percentage points: 80 with a bonus of
    // 5 gives 85, not 84.
    const auto availableFrom = [&](const QHash<QString, Decimal>& byProduct) {
        for (int r = 0; r < instances.rowCount(); ++r) {
            const auto it = byProduct.constFind(text(instances, r, "ccoddeducc"));
            if (it == byProduct.constEnd()) continue;
            const Decimal percent = *it + f.bonus;
            available.push_back({instanceCode(instances, r), text(instances, r, "cdesdeducc").left(20), percent,
                                 percentOf(amount(instances, r, "nmtoprinci"), percent)});
        }
    };
    // The line's own percentages win even on a global line, where the instances are still those
    // narrowed by the global percentage.
    if (!percents.isEmpty()) {
        QHash<QString, Decimal> byProduct;
        for (int r = 0; r < percents.rowCount(); ++r) byProduct.insert(text(percents, r, "cproductos"), amount(percents, r, "npordispon"));
        availableFrom(byProduct);
    } else if (byLine && salary) {
        // The salary alone.
    } else if (global) {
        Cursor products;
        if (!c.exec(QStringLiteral("SELECT ccoddeducc, ndispgloba FROM decdeducci WHERE cacumcuota = 'S' AND cactivoaso = 'S'"
                                   " AND cdispocred = 'S' ORDER BY ccoddeducc"),
                    {}, &products))
            return failed();
        if (products.isEmpty()) return stopped(QString::fromUtf8("Esta línea no posee disponibilidades globales"));
        QHash<QString, Decimal> byProduct;
        for (int r = 0; r < products.rowCount(); ++r) byProduct.insert(text(products, r, "ccoddeducc"), amount(products, r, "ndispgloba"));
        availableFrom(byProduct);
        // Tested before the salary row is added, so it looks at product rows only.
        if (available.empty()) return stopped(QStringLiteral("Los produtos no estan ligados a las disponibilidades"));
    } else {
        return stopped(QString::fromUtf8("Esta línea no posee disponibilidades definidas"));
    }

    f.available.reset(availableSetColumns());
    for (const Available& a : available) {
        // Rows that add nothing are left out of the set; the salary row below is appended without
        // this test.
        if (a.amount <= Decimal()) continue;
        f.available.append({a.code, a.description, a.percent, a.amount});
        f.totalAvailable += a.amount;
    }
    if (salary) {
        const Decimal percent = line.salaryPercent + f.bonus;
        const Decimal share = percentOf(member.grossSalary, percent);
        f.available.append({kSalaryCode, kSalaryText.left(20), percent, share});
        f.totalAvailable += share;
    }

    // The loans that draw on the same availability.
    f.loans.reset(loanSetColumns());
    // Only loans with a balance above zero are read, and the instalments that reduce the capacity
    // come from these same rows.
    Cursor read;
    bool readOk;
    if (global) {
        f.kind = QStringLiteral("GLOBAL");
        readOk = c.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.ncuotapres FROM crprestamo p"
                                       " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                       " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND l.cdiscreglo = 'S' ORDER BY p.cnumoperac"),
                        {member.id}, &read);
    } else {
        // crrefexlin is read backwards: it gives the lines that name this one as their reference.
        // nown is 0 for their loans and 1 for the line's own, which puts the latter last.
        f.kind = QStringLiteral("POR LINEA");
        // The loans on the line's reference lines, then those on the line itself.
        readOk = c.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.ncuotapres,"
                                       " CASE WHEN p.ccodigolin = ? THEN 1 ELSE 0 END AS nown FROM crprestamo p"
                                       " WHERE p.cidasociad = ? AND p.nsaldocred > 0 AND (p.ccodigolin = ? OR p.ccodigolin IN"
                                       " (SELECT x.ccodigolin FROM crrefexlin x WHERE x.ccodlinref = ?))"
                                       " ORDER BY nown, p.cnumoperac"),
                        {lineCode, member.id, lineCode, lineCode}, &read);
    }
    if (!readOk) {
        // failed() returns a blank kind, so the one chosen above is put back for the caller.
        LineFigure kindOnly = failed();
        kindOnly.kind = f.kind;
        return kindOnly;
    }
    Decimal instalments;
    for (int r = 0; r < read.rowCount(); ++r) {
        f.loans.append({text(read, r, "cnumoperac"), amount(read, r, "nsaldocred")});
        f.totalLoans += amount(read, r, "nsaldocred");
        instalments += amount(read, r, "ncuotapres");
    }

    // The payment capacity.
    if (line.capacity) {
        // May fall below zero: 30 percent of 1000 less instalments of 350 is -50. The figure keeps
        // the sign; availabilityRows() floors the offered amount.
        f.capacity = percentOf(member.grossSalary, line.capacityPercent) - instalments;
        f.capacityEnabled = true;
    } else if (byLine) {
        f.notes.push_back({QStringLiteral("Esta linea no maneja capacidad de pago"), true});
    }
    // Also negative when the loans exceed the availability.
    f.net = f.totalAvailable - f.totalLoans;
    f.savings.first();
    f.available.first();
    f.loans.first();
    f.completed = true;
    return f;
}

// The smaller of net and capacity is offered. With net 500 and capacity -50 the amount is 0 with
// the capacity comment, while ncapaci still shows -50. A net below the capacity is passed on as it
// is, even when negative.
Cursor availabilityRows(const LineSettings& line, const LineFigure& f) {
    Cursor rows(resultColumns());
    if (!f.completed) return rows;
    Decimal available = f.net;
    QString comment;
    if (f.capacityEnabled && f.capacity < available) {
        available = f.capacity < Decimal() ? Decimal() : f.capacity;
        comment = kCapacityComment;
    }
    // The zero tests keep both ratios from dividing by zero. Available 800 on savings of 1050
    // gives 76.19, and loans of 200 against that 800 give 25.
    const Decimal percent = f.totalSavings.isZero() ? Decimal() : (f.totalAvailable * kHundred / f.totalSavings).rounded(2);
    const Decimal indebted = f.totalAvailable.isZero() ? Decimal() : (f.totalLoans * kHundred / f.totalAvailable).rounded(2);
    const bool global = line.global == QLatin1String("S");
    rows.append({line.description.left(50), available.rounded(2), percent, f.capacity.rounded(2), indebted, comment, line.code,
                 global ? QStringLiteral("GLO") : QStringLiteral("LIN")});
    rows.first();
    return rows;
}

void registerAvailabilityFunction(ServerCatalog& catalog) {
    // (member id, line code, and six further arguments the figures do not use): the rows
    // of curtmpresultado; no row when the computation stops on a note; false when a read
    // failed or the member or the line is not there.
    catalog.addFunction(kStatementAvailability, [](const ServerCall& call) {
        // Only the first two arguments are read, so two are enough to go on.
        if (call.args.size() < 2) {
            if (call.message) *call.message = kStatementAvailability + QStringLiteral(" espera 8 argumentos");
            return false;
        }
        const auto fail = [&](const QString& why) {
            if (call.message) *call.message = why;
            return false;
        };
        AvailabilityMember member;
        member.id = call.args[0].toString().trimmed();
        Cursor read;
        if (!call.conn.exec(QStringLiteral("SELECT nsalarioas, dfechainga FROM asmaestras WHERE cidasociad = ?"), {member.id}, &read))
            return fail(call.conn.lastError());
        if (read.isEmpty()) return fail(QStringLiteral("No existe información para ese asociado"));
        member.grossSalary = read.value(0, 0).toDecimal();
        member.entryDate = read.value(0, 1).toDateTime().date();
        LineSettings line;
        bool readFailed = false;
        if (!lineSettings(call.conn, call.args[1].toString(), &line, &readFailed))
            return fail(readFailed ? call.conn.lastError() : QStringLiteral("No existe la línea de crédito"));
        const LineFigure f = lineFigure(call.conn, member, line, QDate::currentDate());
        // A computation stopped by a note passes this test and answers true with an empty set;
        // only a failed read turns into an error.
        if (f.readFailed) return fail(call.conn.lastError());
        if (call.out) *call.out = availabilityRows(line, f);
        return true;
    });
}

}  // namespace schema::credit
