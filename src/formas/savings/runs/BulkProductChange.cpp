#include "BulkProductChange.h"
#include "BulkCounters.h"
#include "EntryChecks.h"
#include "StagedRows.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"
#include "services/InstanceBalances.h"
#include "services/ProductExchangeRate.h"
#include "services/ProductWithdrawalCheck.h"
#include "services/SqlErrors.h"

#include <QDateTime>
#include <QHash>
#include <map>
#include <optional>
#include <tuple>

namespace savings::bulkchange {

namespace {
const QString kDebit = QStringLiteral("DB");
const QString kCredit = QStringLiteral("CR");
const QString kOutPrincipal = QStringLiteral("Retiro de principal por cambio global.");
const QString kInPrincipal = QStringLiteral("Ingreso de principal por cambio global.");
const QString kOutInterest = QStringLiteral("Retiro de intereses por cambio global.");
const QString kInInterest = QStringLiteral("Ingreso de ") + QStringLiteral("intereses") + QStringLiteral(" por cambio global.");

QString s(const Value& v) { return v.toString().trimmed(); }

// The member's name in the three pieces the vouchers print: 1-12, 13-24 and 25-42.
QString namePieces(const QString& name) {
    const QString a = name.mid(0, 12), b = name.mid(12, 12), c = name.mid(24, 18);
    auto rtrim = [](QString t) {
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        return t;
    };
    return rtrim(a) + u' ' + rtrim(b) + u' ' + rtrim(c);
}

struct Product {
    QString name, entryType, principalAccount, interestAccount, currency;
    bool makesEntries = false;
    bool quotaWorks = false;   // works by quota, or by percentage with a minimum quota
};

struct MovementType {
    QString code, label;
};

struct Member {
    QString id, name, fullName, shownName, card, employer, payrollType, originDescription;
    Decimal quota, principal, interest, principalToMove, interestToMove;
    // The origin's balances as stored, before the change.
    Decimal storedPrincipal, storedInterest;
    // The member's destination instance, read with the selection.
    bool destinationExists = false;
    Decimal destinationPrincipal, destinationInterest;
    QString destinationDescription;
};

// A member the run moves: what the first pass decided, the numbers it drew and, after the
// balances changed, their values; the movements and the voucher lines are made from it.
struct Moving {
    size_t member = 0;
    Decimal P, I, ch, originLosesP, depositP, depositI, destPBefore, destIBefore;
    Cursor chargeRows;
    bool exists = false;
    QString destDescription;
    qint64 nIntOut = 0, nIntIn = 0, nPOut = 0, nPIn = 0, nCharges = 0;
    bool chargesRow = false;
    EntryKey entry;            // empty number: no entry
    // An entry written by the set-based statements (stagedEntries()): its header's two
    // descriptions and the amounts of its principal and interest line pairs (none: no
    // such lines).
    bool entryStaged = false;
    QString descrip01, descrip02;
    std::optional<Decimal> principalLines, interestLines;
    size_t voucherAt = 0;      // its two lines in Result::voucher
    InstanceBalances::After originAfter, destAfter;
};
}  // namespace

QString BulkProductChange::failurePrefix() { return QStringLiteral("El proceso no se realizó.  "); }

QString BulkProductChange::progressText(int position, int count) {
    const double pct = count > 0 ? 100.0 * position / count : 0.0;
    return QStringLiteral("PROCESANDO...%1/%2 (%3%)").arg(position).arg(count).arg(pct, 6, 'f', 2);
}

struct BulkProductChange::Impl {
    Connection& c;
    productchange::Server& server;
    const Input& in;
    Result& out;
    QString m;   // the failing step's message
    StepTimer timer;

    Product origin, destination;
    MovementType withdrawal, deposit;
    JournalEntryWriter entries;
    bulk::BulkCounters counters;
    bulk::StagedRows staged;
    bulk::EntryChecks checks{c, entries};
    bool client0082 = false;
    // The run's own pieces of each member's entry description (individualHeader()).
    QString transferFrom, transferTo;
    // The summarised entry: its number (claimed at the first member with lines), the
    // first header's texts and the buffered lines.
    QString summaryNumber;
    std::vector<EntryLine> buffered;
    QDateTime moved;
    std::vector<Member> members;
    std::vector<Moving> moving;

    Impl(Connection& conn, productchange::Server& srv, const Input& input, Result& result)
        : c(conn), server(srv), in(input), out(result),
          entries(conn), counters(conn), staged(conn, QStringLiteral("tmp_bulk_change"), stagedColumns(), QStringLiteral("s_member")),
          client0082(input.client == QLatin1String("0082")),
          transferFrom(QStringLiteral("Traspaso del Producto ") + input.originProduct + u'-' + input.originNumber + u' '),
          transferTo(QStringLiteral(" Al Producto ") + input.destinationProduct + u'-' + input.destinationNumber) {}

    // The staged row of a member moved (see stage()).
    static QStringList stagedColumns() {
        return {QStringLiteral("s_k INTEGER PRIMARY KEY"), QStringLiteral("s_member VARCHAR(20)"),
                QStringLiteral("s_p NUMERIC(15, 2)"),      QStringLiteral("s_i NUMERIC(18, 5)"),
                QStringLiteral("s_ch NUMERIC(15, 2)"),     QStringLiteral("s_loses NUMERIC(15, 2)"),
                QStringLiteral("s_dep_p NUMERIC(15, 2)"),  QStringLiteral("s_dep_i NUMERIC(18, 5)"),
                QStringLiteral("s_exists INTEGER"),        QStringLiteral("s_dest_p NUMERIC(15, 2)"),
                QStringLiteral("s_dest_i NUMERIC(18, 5)"), QStringLiteral("n_int_out BIGINT"),
                QStringLiteral("n_int_in BIGINT"),         QStringLiteral("n_charges BIGINT"),
                QStringLiteral("n_p_out BIGINT"),          QStringLiteral("n_p_in BIGINT"),
                QStringLiteral("s_entry VARCHAR(10)"),     QStringLiteral("s_cargos INTEGER"),
                QStringLiteral("e_staged INTEGER"),        QStringLiteral("e_descrip01 VARCHAR(250)"),
                QStringLiteral("e_descrip02 VARCHAR(250)"), QStringLiteral("e_principal NUMERIC(18, 2)"),
                QStringLiteral("e_interest NUMERIC(18, 2)"), QStringLiteral("s_o_p NUMERIC(15, 2)"),
                QStringLiteral("s_o_i NUMERIC(18, 5)"),    QStringLiteral("s_d_p NUMERIC(15, 2)"),
                QStringLiteral("s_d_i NUMERIC(18, 5)")};
    }

    bool fail(const QString& message) {
        m = message;
        return false;
    }

    bool readProduct(const QString& code, Product* p, const QString& message) {
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT p.cdesdeducc, p.ctipasient, p.ccuentacon, p.ccuentacoi, p.ccodmoneda, p.cascotrans,"
                                   " p.cutilcuota, p.cutilporce, p.ncuotamini, t.cmanconsec FROM decdeducci p"
                                   " LEFT JOIN cotipasien t ON t.ctipasient = p.ctipasient WHERE p.ccoddeducc = ?"),
                    {code}, &r) ||
            r.isEmpty())
            return fail(message);
        p->name = s(r.value(0, QStringLiteral("cdesdeducc")));
        p->entryType = s(r.value(0, QStringLiteral("ctipasient")));
        p->principalAccount = s(r.value(0, QStringLiteral("ccuentacon")));
        p->interestAccount = s(r.value(0, QStringLiteral("ccuentacoi")));
        p->currency = s(r.value(0, QStringLiteral("ccodmoneda")));
        p->makesEntries = s(r.value(0, QStringLiteral("cascotrans"))) != QLatin1String("N") && !p->entryType.isEmpty() &&
                          !r.value(0, QStringLiteral("cmanconsec")).isNull() &&
                          s(r.value(0, QStringLiteral("cmanconsec"))) != QLatin1String("N");
        p->quotaWorks = s(r.value(0, QStringLiteral("cutilcuota"))) == QLatin1String("S") ||
                        (s(r.value(0, QStringLiteral("cutilporce"))) == QLatin1String("S") &&
                         r.value(0, QStringLiteral("ncuotamini")).toDecimal() > Decimal(0));
        return true;
    }

    bool readMovementType(const QString& code, MovementType* t, const QString& message) {
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT ccodmovimi, cnombretip, cdescripci, coperadora FROM detipmovim WHERE ccodmovimi = ?"),
                    {code}, &r) ||
            r.isEmpty())
            return fail(message);
        t->code = code;
        const QString text = s(r.value(0, 1)) + QStringLiteral(", ") + s(r.value(0, 2)) + QStringLiteral(" (") +
                             s(r.value(0, 3)) + u')';
        t->label = code + u' ' + text.left(65);
        return true;
    }

    bool prepare() {
        Cursor p;
        if (!c.exec(QStringLiteral("SELECT ccamproret, ccamprodep FROM deparamgen"), {}, &p) || p.isEmpty())
            return fail(in.summarise ? QStringLiteral("Inconsistencia al seleccionar los codigos de movimiento de los parámetros "
                                                      "generales de productos.")
                                     : QStringLiteral("Se produjo una inconsistencia al seleccionar los codigos de movimiento "
                                                      "de los parámetros generales de productos."));
        const QString out = s(p.value(0, 0)), dep = s(p.value(0, 1));
        if (out.isEmpty()) return fail(QStringLiteral("El código de retiro de la tabla parametros esta vacío."));
        if (dep.isEmpty()) return fail(QStringLiteral("El código de depósito de la tabla parámetros esta vacío."));
        if (!readMovementType(out, &withdrawal,
                              in.summarise ? QStringLiteral("Inconsistencia al seleccionar los datos del código de movimiento de retiro.")
                                           : QStringLiteral("Se produjo una inconsistencia al seleccionar los datos del código "
                                                            "de movimiento de retiro.")) ||
            !readMovementType(dep, &deposit, QStringLiteral("Inconsistencia al seleccionar los datos del código de movimiento de depósito.")))
            return false;
        return readProduct(in.originProduct, &origin, QStringLiteral("Inconsistencia al seleccionar los datos del producto origen.")) &&
               readProduct(in.destinationProduct, &destination,
                           in.summarise ? QStringLiteral("Inconsistencia al seleccionar los parámetros del producto destino.")
                                        : QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros del "
                                                         "producto destino."));
    }

    // The members of the run, each with its freezes in force already subtracted. The
    // members are read in the order of their own key, and each one's origin instance found
    // by the instances' key (the CROSS JOIN keeps that order on SQLite, so the rows come
    // sorted without a sort of the whole set; PostgreSQL plans it as any join). One
    // grouped read of the origin's freezes gives both what the time-limited ones in force
    // hold back and whether one without limit leaves the member out.
    bool select(std::vector<Member>* members) {
        QString sql = QStringLiteral(
            "SELECT i.cidasociad, i.nmtocuotas, i.nmtoprinci, i.nmtointere, i.cdescripci, m.cnombreaso, m.cnombrecom,"
            " m.ccedulasoc, m.cinstuasoc, m.ctipoplani, COALESCE(f.congelado, 0) AS congelado"
            " FROM asmaestras m CROSS JOIN dededucaso i"
            " LEFT JOIN (SELECT cidasociad,"
            "  SUM(CASE WHEN ctipconged = 'T' AND dfeclimitd >= ? THEN nmontocong END) AS congelado,"
            "  MAX(CASE WHEN ctipconged = 'N' THEN 1 ELSE 0 END) AS sinlimite FROM deprodcong"
            "  WHERE ccoddeducc = ? AND cnumdeducc = ? AND cproconged = 'S'"
            "  GROUP BY cidasociad) f ON f.cidasociad = i.cidasociad"
            " WHERE i.cidasociad = m.cidasociad AND i.ccoddeducc = ? AND i.cnumdeducc = ?"
            " AND i.nmtoprinci + i.nmtointere > 0.00001 AND COALESCE(f.sinlimite, 0) = 0");
        // A limit date counts while it is after the working date: from the next day on.
        Params params{QDateTime(in.workingDate.addDays(1), QTime(0, 0)), in.originProduct, in.originNumber, in.originProduct,
                      in.originNumber};
        auto filter = [&](const QString& column, const QString& value) {
            if (value.trimmed().isEmpty()) return;
            sql += QStringLiteral(" AND m.") + column + QStringLiteral(" = ?");
            params.push_back(value.trimmed());
        };
        filter(QStringLiteral("cinstuasoc"), in.employer);
        filter(QStringLiteral("ccondlabor"), in.labourCondition);
        filter(QStringLiteral("ccondasoci"), in.memberCondition);
        if (in.filter == Filter::Amount) {
            if (in.principal) {
                sql += QStringLiteral(" AND i.nmtoprinci BETWEEN ? AND ?");
                params.push_back(in.principalFrom);
                params.push_back(in.principalTo);
            }
            if (in.interest) {
                sql += QStringLiteral(" AND i.nmtointere BETWEEN ? AND ?");
                params.push_back(in.interestFrom);
                params.push_back(in.interestTo);
            }
        }
        sql += QStringLiteral(" ORDER BY i.cidasociad");
        Cursor r, destinations;
        // The destination instances of the product are read on their own and matched to
        // the members here: joined under every origin instance, on statistics older than
        // the rows, the product's instances were read whole under each one.
        if (!c.exec(sql, params, &r) ||
            !c.exec(QStringLiteral("SELECT cidasociad, nmtoprinci, nmtointere, cdescripci FROM dededucaso WHERE ccoddeducc = ?"
                                   " AND cnumdeducc = ?"),
                    {in.destinationProduct, in.destinationNumber}, &destinations))
            return fail(QStringLiteral("Se produjo una inconsistencia al seleccionar los productos de origen para el cambio global."));
        QHash<QString, int> destinationOf;
        for (int i = 0; i < destinations.rowCount(); ++i) destinationOf.insert(destinations.value(i, 0).toString(), i);
        members->reserve(size_t(r.rowCount()));
        for (int i = 0; i < r.rowCount(); ++i) {
            Member mb;
            mb.id = s(r.value(i, 0));
            mb.quota = r.value(i, 1).toDecimal();
            mb.storedPrincipal = r.value(i, 2).toDecimal();
            mb.storedInterest = r.value(i, 3).toDecimal();
            const Decimal frozen = r.value(i, 10).toDecimal();
            mb.principal = mb.storedPrincipal - frozen;
            mb.interest = mb.storedInterest;
            mb.originDescription = s(r.value(i, 4));
            const QString name = r.value(i, 5).toString();
            mb.fullName = name.trimmed();
            mb.name = namePieces(name);
            mb.card = s(r.value(i, 7));
            mb.employer = s(r.value(i, 8));
            mb.payrollType = s(r.value(i, 9));
            // The interest moved is what its movements and entry lines record, to the cent;
            // what lies below the cent stays in the origin.
            if (in.filter == Filter::Percentage) {
                mb.principalToMove = (mb.storedPrincipal * in.principalFrom.rounded(2) / Decimal(100)).rounded(2) - frozen;
                mb.interestToMove =
                    InstanceBalances::movedAtTheCent(mb.interest * in.interestFrom.rounded(2) / Decimal(100), mb.interest);
            } else {
                mb.principalToMove = mb.principal;
                mb.interestToMove = InstanceBalances::movedAtTheCent(mb.interest, mb.interest);
            }
            // A freeze above the amount leaves nothing to move, never a negative amount.
            if (mb.principalToMove.isNegative()) mb.principalToMove = Decimal(0);
            if (mb.principal.isNegative()) mb.principal = Decimal(0);
            mb.shownName = s(r.value(i, 6));
            const auto destination = destinationOf.constFind(r.value(i, 0).toString());
            mb.destinationExists = destination != destinationOf.constEnd();
            if (mb.destinationExists) {
                mb.destinationPrincipal = destinations.value(*destination, 1).toDecimal();
                mb.destinationInterest = destinations.value(*destination, 2).toDecimal();
                mb.destinationDescription = s(destinations.value(*destination, 3));
            }
            members->push_back(std::move(mb));
        }
        return true;
    }

    // The instances the run may write, claimed in the order of their keys before the
    // first member's rows and numbers: each selected member's origin and existing
    // destination (a member the run leaves out further on keeps his claimed to the end;
    // one with nothing to move is left out at once). A cash receipt writes its member's
    // instances before it draws the movement types' and entry types' counters, so the run
    // that drew them first and then met such an instance would wait for the receipt while
    // the receipt waited for them.
    bool claimInstances() {
        std::vector<QStringList> keys;
        keys.reserve(2 * members.size());
        for (const Member& mb : members) {
            if (mb.principalToMove.isZero() && mb.interestToMove.isZero()) continue;
            keys.push_back({mb.id, in.originProduct, in.originNumber});
            if (mb.destinationExists) keys.push_back({mb.id, in.destinationProduct, in.destinationNumber});
        }
        QString why;
        if (!rowclaim::claimInKeyOrder(c, QStringLiteral("dededucaso"),
                                       {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")},
                                       std::move(keys), &why))
            return fail(QStringLiteral("Se produjo una inconsistencia al seleccionar los productos de origen para el cambio global.") +
                        u'\n' + sqlErrorMessage(why));
        return true;
    }

    void skip(const Member& mb, const QString& reason) { out.skipped.push_back({mb.id, reason}); }

    QString originCode() const {
        if (!in.capitalise) return QStringLiteral("09");
        if (in.client == QLatin1String("0114")) return QStringLiteral("15");
        if (in.client == QLatin1String("0186") &&
            (in.destinationProduct == QLatin1String("0008") || in.destinationProduct == QLatin1String("0015") ||
             in.destinationProduct == QLatin1String("0016")))
            return QStringLiteral("15");
        return QStringLiteral("09");
    }

    bool isSurplus() const { return !in.surplusProduct.isEmpty() && in.originProduct == in.surplusProduct; }
    bool isCapitalisedSurplus() const {
        return !in.capitalisedSurplusProduct.isEmpty() && in.originProduct == in.capitalisedSurplusProduct;
    }

    // The charges of the base amount; false when the call failed (the run stops: a
    // member must never move without the charges it owes).
    bool charges(const Member& mb, const Decimal& base, Decimal* total, Cursor* rows) {
        *total = Decimal(0);
        if (!in.chargesOn || base <= Decimal(0)) return true;
        if (!server.charges)
            return fail(QStringLiteral("No existe el procedimiento %1").arg(QString::fromLatin1(productchange::kDetailCharges)));
        productchange::ChargesRequest rq{mb.id, in.originProduct, in.originNumber,
                                         in.capitalise ? QStringLiteral("S") : QStringLiteral("N"), QStringLiteral("-"),
                                         in.incomeTax ? QStringLiteral("S") : QStringLiteral("N"), base.rounded(2)};
        const productchange::Answer a = server.charges(rq);
        if (!a.ok)
            return fail(QStringLiteral("Se produjo la siguiente inconsistencia no controlada: ") + u'\n' + a.error);
        *rows = a.rows;
        for (int i = 0; i < rows->rowCount(); ++i) *total += rows->value(i, QStringLiteral("nmtocargos")).toDecimal();
        return true;
    }

    std::vector<EntryLine> chargeLines(const Cursor& rows, const QString& reference, const QString& member) const {
        std::vector<EntryLine> lines;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const Decimal amount = rows.value(i, QStringLiteral("nmtocargos")).toDecimal();
            if (amount < Decimal::fromString(u"0.01")) continue;
            QString account = s(rows.value(i, QStringLiteral("capliinter"))) == QLatin1String("S")
                                  ? s(rows.value(i, QStringLiteral("ccuentaint")))
                                  : s(rows.value(i, QStringLiteral("ccuentacon")));
            if (s(rows.value(i, QStringLiteral("cvariaxaho"))) == QLatin1String("S"))
                account = s(rows.value(i, QStringLiteral("ccuentacon")));
            EntryLine l;
            l.ccuentacon = account;
            l.ctipomovim = kCredit;
            l.nmontomovi = amount.abs();
            l.cdocurefer = reference;
            l.cdetalleli = s(rows.value(i, QStringLiteral("cdescripci")));
            l.cidasociad = member;
            lines.push_back(l);
        }
        return lines;
    }

    bool payItem(const Member& mb, Decimal* principal, bool* found, QDateTime* cutOff) {
        *found = false;
        if (!destination.quotaWorks) return true;
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT dfechacort, nsaldoactu FROM plenvitran WHERE cidasociad = ? AND cinstuasoc = ?"
                                   " AND ctipoplani = ? AND ccoddeducc = ? AND cnumdeducc = ? AND corigdeduc = 'PR'"
                                   " AND cstatuspla IN ('T', 'P') ORDER BY dfechacort LIMIT 1"),
                    {mb.id, mb.employer, mb.payrollType, in.destinationProduct, in.destinationNumber}, &r))
            return fail(QStringLiteral("No fue posible consultar las planillas pendientes y en tránsito."));
        if (r.isEmpty()) return true;
        *found = true;
        *cutOff = r.value(0, 0).toDateTime();
        const Decimal due = r.value(0, 1).toDecimal();
        if (*principal >= due) *principal = due;
        return true;
    }

    // The first pass over one member: the checks, the amounts, the charges, the rows that
    // are the member's alone (payroll item, created destination, quota), the numbers and
    // the entry. The balances change afterwards for every member at once.
    bool member(size_t index) {
        const Member& mb = members[index];
        if (mb.principalToMove.isZero() && mb.interestToMove.isZero()) {
            skip(mb, QStringLiteral("Sin montos a trasladar"));
            return true;
        }
        const bool wholeBalances = in.filter == Filter::None;
        Decimal P = (in.principal || wholeBalances) ? mb.principalToMove.rounded(2) : Decimal(0);
        QDateTime itemCutOff;
        if (in.payQuota) {
            bool found = false;
            if (!payItem(mb, &P, &found, &itemCutOff)) return false;
            if (!found) {
                skip(mb, QStringLiteral("Sin planilla pendiente del producto destino"));
                return true;
            }
        }
        const QString refusal = fun_evalconpro(mb.id, in.originProduct, in.originNumber, P);
        if (refusal.startsWith(u'S')) {
            skip(mb, refusal.mid(1).trimmed());
            return true;
        }
        Decimal I = (in.interest || wholeBalances) ? mb.interestToMove.rounded(5) : Decimal(0);
        const bool exists = mb.destinationExists;

        // Charges, on the surplus products' principal or on capitalised interest.
        Decimal base;
        if (isSurplus()) base = client0082 ? mb.principal : P;
        else if (isCapitalisedSurplus()) base = P;
        else if (in.capitalise) base = I;
        Decimal ch;
        Cursor chargeRows;
        if (!charges(mb, base, &ch, &chargeRows)) return false;
        const bool withCharges = ch > Decimal(0);
        const bool offPrincipal = withCharges && !client0082 && (isSurplus() || isCapitalisedSurplus());
        const bool offInterest = withCharges && !client0082 && !isSurplus() && !isCapitalisedSurplus();
        Decimal originLosesP = P;
        if (withCharges && client0082) {
            P = ((base - ch) * in.principalFrom / Decimal(100)).rounded(2);
            if (P > base - ch)
                return fail(QStringLiteral("Existen movimientos donde el monto es superior al principal menos los cargos."));
            originLosesP = P + ch;
        }
        const Decimal principalEntering = offPrincipal ? P - ch : P;
        const Decimal interestEntering = offInterest ? I - ch : I;
        const Decimal depositP = principalEntering + (in.capitalise ? interestEntering : Decimal(0));
        const Decimal depositI = in.capitalise ? Decimal(0) : interestEntering;

        const Decimal originQuota = mb.quota;
        if (!exists && !in.createInstance) {
            if (in.reportMissing) {
                VoucherRow o = voucherRow(mb, QStringLiteral("O"), QStringLiteral("NE"));
                o.codigo = in.originProduct + u'-' + in.originNumber;
                o.descrip = mb.originDescription.isEmpty() ? origin.name : mb.originDescription;
                o.saldop = P;
                o.saldoi = I;
                o.nmontocarg = ch;
                VoucherRow t = voucherRow(mb, QStringLiteral("D"), QStringLiteral("NE"));
                t.codigo = in.destinationProduct + u'-' + in.destinationNumber;
                t.descrip = QStringLiteral("No Existe Producto Destino");
                out.voucher.push_back(o);
                out.voucher.push_back(t);
            }
            skip(mb, QStringLiteral("No existe el producto destino"));
            return true;
        }

        if (in.payQuota &&
            !c.exec(QStringLiteral("UPDATE plenvitran SET ncuotapaga = ?, nsaldoactu = nsaldoactu - ?,"
                                   " cstatuspla = CASE WHEN nsaldoactu - ? = 0 THEN 'A' ELSE cstatuspla END,"
                                   " dfechaapli = CASE WHEN nsaldoactu - ? = 0 THEN ? ELSE dfechaapli END"
                                   " WHERE cidasociad = ? AND cinstuasoc = ? AND ctipoplani = ? AND ccoddeducc = ?"
                                   " AND cnumdeducc = ? AND corigdeduc = 'PR' AND cstatuspla IN ('T', 'P') AND dfechacort = ?"),
                    {P, P, P, P, QDateTime(in.workingDate, QTime(0, 0)), mb.id, mb.employer, mb.payrollType,
                     in.destinationProduct, in.destinationNumber, itemCutOff}))
            return fail(QStringLiteral("No fue posible actualizar las planillas."));

        Moving mv;
        mv.member = index;
        mv.P = P;
        mv.I = I;
        mv.ch = ch;
        mv.chargeRows = chargeRows;
        mv.originLosesP = originLosesP;
        mv.depositP = depositP;
        mv.depositI = depositI;
        mv.exists = exists;
        mv.destPBefore = exists ? mb.destinationPrincipal : Decimal(0);
        mv.destIBefore = exists ? mb.destinationInterest : Decimal(0);
        mv.destDescription = exists ? mb.destinationDescription : destination.name;
        if (exists) {
            if (in.accumulateQuota &&
                !c.exec(QStringLiteral("UPDATE dededucaso SET nmtocuotas = nmtocuotas + ? WHERE cidasociad = ? AND ccoddeducc = ?"
                                       " AND cnumdeducc = ?"),
                        {originQuota, mb.id, in.destinationProduct, in.destinationNumber}))
                return fail(QStringLiteral("Inconsistencia al actualizar los datos del producto destino."));
        } else {
            if (!c.exec(QStringLiteral(
                            "INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, cdescripci, nmtocuotas, nmtoprinci,"
                            " nmtointere, ccuentacon, ccuentaint, cnombusuar, cnombalias, dfechainic, nmtopendie, nmtotransi,"
                            " ncuotatran, nplazodedu, cnumepagos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, 0, 0, 0, 0, ' ')"),
                        {mb.id, in.destinationProduct, in.destinationNumber, destination.name,
                         in.accumulateQuota ? originQuota : Decimal(0), depositP.rounded(2), depositI.rounded(5),
                         destination.principalAccount, destination.interestAccount, in.user,
                         QDateTime(in.startDate.isValid() ? in.startDate : in.workingDate, QTime(0, 0))}))
                return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el producto destino al asociado."));
            mv.destAfter.ok = true;
            mv.destAfter.principal = depositP.rounded(2);
            mv.destAfter.interest = depositI.rounded(5);
        }
        if (!numbersAndEntry(mb, mv)) return false;
        // Its two voucher lines take their place now, so that the lines stay in member
        // order; they are filled once the balances are known.
        mv.voucherAt = out.voucher.size();
        out.voucher.push_back(voucherRow(mb, QStringLiteral("O"), QStringLiteral("EX")));
        out.voucher.push_back(voucherRow(mb, QStringLiteral("D"), QStringLiteral("EX")));
        moving.push_back(std::move(mv));
        return true;
    }

    bool sameInstance() const {
        return in.originProduct == in.destinationProduct && in.originNumber == in.destinationNumber;
    }

    // One staged row per member moved, with what the first pass decided: the amounts, the
    // destination's balances before, the movement numbers (null where the member has no
    // such movement) and the entry.
    bool stage() {
        const QString failed = QStringLiteral("Se produjo una inconsistencia al actualizar los datos del producto origen.");
        QString why;
        if (!staged.create(&why)) return fail(failed + u'\n' + why);
        // The rows go in parts of a few thousand: a part's memory is used again for the
        // next one instead of fresh memory for every member's row.
        constexpr size_t kRowsPerPart = 4096;
        std::vector<Params> rows;
        rows.reserve(std::min(moving.size(), kRowsPerPart));
        const bool sum = in.summarise;
        const bool known = balancesKnown();
        const Value none;
        auto number = [&none](bool written, qint64 n) { return written ? Value(n) : none; };
        auto optional = [&none](bool known, const Decimal& d) { return known ? Value(d) : none; };
        for (size_t k = 0; k < moving.size(); ++k) {
            const Moving& mv = moving[k];
            Params& row = rows.emplace_back();
            row.reserve(staged.width());
            row.emplace_back(qint64(k));
            row.emplace_back(members[mv.member].id);
            row.emplace_back(mv.P.rounded(2));
            row.emplace_back(mv.I.rounded(5));
            row.emplace_back(mv.ch.rounded(2));
            row.emplace_back(mv.originLosesP.rounded(InstanceBalances::kPrincipalDecimals));
            row.emplace_back(mv.depositP.rounded(InstanceBalances::kPrincipalDecimals));
            row.emplace_back(mv.depositI.rounded(InstanceBalances::kInterestDecimals));
            row.emplace_back(qint64(mv.exists ? 1 : 0));
            row.emplace_back(mv.destPBefore.rounded(2));
            row.emplace_back(mv.destIBefore.rounded(5));
            row.push_back(number(!mv.I.isZero(), mv.nIntOut));
            row.push_back(number(!mv.I.isZero() && !in.capitalise, mv.nIntIn));
            row.push_back(number(mv.chargesRow, mv.nCharges));
            row.push_back(number(!mv.P.isZero(), mv.nPOut));
            row.push_back(number(!mv.depositP.isZero(), mv.nPIn));
            row.push_back(mv.entry.cnumasient.isEmpty() ? none : Value(mv.entry.cnumasient));
            row.emplace_back(qint64(in.chargesOn && (!sum || mv.ch > Decimal(0)) ? 1 : 0));
            row.emplace_back(qint64(mv.entryStaged ? 1 : 0));
            row.emplace_back(mv.descrip01);
            row.emplace_back(mv.descrip02);
            row.push_back(optional(mv.principalLines.has_value(), mv.principalLines.value_or(Decimal())));
            row.push_back(optional(mv.interestLines.has_value(), mv.interestLines.value_or(Decimal())));
            row.push_back(optional(known, mv.originAfter.principal));
            row.push_back(optional(known, mv.originAfter.interest));
            row.push_back(optional(known, mv.destAfter.principal));
            row.push_back(optional(known, mv.destAfter.interest));
            if (rows.size() == kRowsPerPart || k + 1 == moving.size()) {
                if (!staged.append(rows, &why)) return fail(failed + u'\n' + why);
                rows.clear();
            }
        }
        return true;
    }

    // The balances of every member moved, each by one statement over the staged rows: the
    // origins lowered (each only while it still holds what it loses: a withdrawal made
    // meanwhile elsewhere refuses the run instead of driving the balance negative), then
    // the existing destinations raised, each UPDATE handing back the balances it left for
    // the vouchers and the movements.
    bool changeBalances() {
        const QString lowered = QStringLiteral("Se produjo una inconsistencia al actualizar los datos del producto origen.");
        const QString raised = QStringLiteral("Inconsistencia al actualizar los datos del producto destino.");
        qint64 existing = 0;
        for (const Moving& mv : moving) {
            if (mv.originLosesP.isNegative() || mv.I.isNegative())
                return fail(lowered + u'\n' + InstanceBalances::negativeMessage());
            if (mv.exists && (mv.depositP.isNegative() || mv.depositI.isNegative())) return fail(raised);
            if (mv.exists) ++existing;
        }
        if (balancesKnown()) balancesLeft();
        if (!stage()) return false;
        timer.lap(QStringLiteral("staged rows"));
        if (moving.empty()) return true;
        // Where the balances are not known beforehand (balancesKnown()) each UPDATE hands
        // back the balances it left, row by row: read back by a join of the staged rows to
        // the instances, the destination's were read by the product under every staged
        // row on statistics older than the instances.
        const QString left = balancesKnown() ? QString() : QStringLiteral(" RETURNING cidasociad, nmtoprinci, nmtointere");
        Cursor lowers, raises;
        if (!c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - s_loses, nmtointere = nmtointere - s_i"
                                   " FROM tmp_bulk_change WHERE cidasociad = s_member AND ccoddeducc = ? AND cnumdeducc = ?"
                                   " AND nmtoprinci >= s_loses AND nmtointere >= s_i") + left,
                    {in.originProduct, in.originNumber}, left.isEmpty() ? nullptr : &lowers))
            return fail(lowered + u'\n' + sqlErrorMessage(c));
        if (size_t(left.isEmpty() ? c.rowsAffected() : lowers.rowCount()) != moving.size()) return fail(lowered);
        if (existing > 0) {
            if (!c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci + s_dep_p, nmtointere = nmtointere + s_dep_i"
                                       " FROM tmp_bulk_change WHERE s_exists = 1 AND cidasociad = s_member AND ccoddeducc = ?"
                                       " AND cnumdeducc = ?") + left,
                        {in.destinationProduct, in.destinationNumber}, left.isEmpty() ? nullptr : &raises) ||
                (left.isEmpty() ? c.rowsAffected() : raises.rowCount()) != existing)
                return fail(raised);
        }
        timer.lap(QStringLiteral("balances"));
        if (balancesKnown()) return true;
        // The origin's balances are those its own UPDATE left, before any deposit into the
        // same instance; a destination created by the run holds what it was created with.
        QHash<QString, int> originRow, destinationRow;
        for (int r = 0; r < lowers.rowCount(); ++r) originRow.insert(s(lowers.value(r, 0)), r);
        for (int r = 0; r < raises.rowCount(); ++r) destinationRow.insert(s(raises.value(r, 0)), r);
        for (Moving& mv : moving) {
            const QString& member = members[mv.member].id;
            const auto origin = originRow.constFind(member);
            if (origin == originRow.constEnd()) return fail(lowered);
            mv.originAfter.ok = true;
            mv.originAfter.principal = lowers.value(*origin, 1).toDecimal().rounded(InstanceBalances::kPrincipalDecimals);
            mv.originAfter.interest = lowers.value(*origin, 2).toDecimal().rounded(InstanceBalances::kInterestDecimals);
            if (!mv.exists) continue;
            const auto destination = destinationRow.constFind(member);
            if (destination == destinationRow.constEnd()) return fail(raised);
            mv.destAfter.ok = true;
            mv.destAfter.principal = raises.value(*destination, 1).toDecimal().rounded(InstanceBalances::kPrincipalDecimals);
            mv.destAfter.interest = raises.value(*destination, 2).toDecimal().rounded(InstanceBalances::kInterestDecimals);
        }
        return true;
    }

    // On SQLite the run's transaction is the only writer from its selection on (BEGIN
    // IMMEDIATE), so the balances the change leaves are the stored ones read with the
    // selection plus what the run decided: worked out here instead of read back, and
    // staged for the movements. On PostgreSQL another desk may change an instance
    // meanwhile, so they are those the change's UPDATEs hand back.
    bool balancesKnown() const { return c.isSqlite(); }

    void balancesLeft() {
        const bool same = sameInstance();
        for (Moving& mv : moving) {
            const Member& mb = members[mv.member];
            mv.originAfter.ok = mv.destAfter.ok = true;
            // One instance both lowered and raised: the origin's balances are those
            // before the deposit, the destination's those after both.
            mv.originAfter.principal = (mb.storedPrincipal - mv.originLosesP.rounded(InstanceBalances::kPrincipalDecimals))
                                           .rounded(InstanceBalances::kPrincipalDecimals);
            mv.originAfter.interest =
                (mb.storedInterest - mv.I.rounded(5)).rounded(InstanceBalances::kInterestDecimals);
            if (same) {
                mv.destAfter.principal = (mv.originAfter.principal + mv.depositP.rounded(InstanceBalances::kPrincipalDecimals))
                                             .rounded(InstanceBalances::kPrincipalDecimals);
                mv.destAfter.interest = (mv.originAfter.interest + mv.depositI.rounded(InstanceBalances::kInterestDecimals))
                                            .rounded(InstanceBalances::kInterestDecimals);
            } else if (mv.exists) {
                mv.destAfter.principal = (mv.destPBefore + mv.depositP.rounded(InstanceBalances::kPrincipalDecimals))
                                             .rounded(InstanceBalances::kPrincipalDecimals);
                mv.destAfter.interest = (mv.destIBefore + mv.depositI.rounded(InstanceBalances::kInterestDecimals))
                                            .rounded(InstanceBalances::kInterestDecimals);
            }
        }
    }

    VoucherRow voucherRow(const Member& mb, const QString& side, const QString& kind) const {
        VoucherRow v;
        v.cidasociad = mb.id;
        v.cnombreaso = mb.name;
        v.cnombrecom = mb.shownName.isEmpty() ? mb.fullName : mb.shownName;
        v.ccedulasoc = mb.card;
        v.ctipprod = side;
        v.kind = kind;
        return v;
    }

    qint64 draw(const MovementType& t) { return counters.movement(t.code); }

    // The member's movement numbers, in the order of the variant, and its entry: made
    // when the origin product posts entries and something moves.
    bool numbersAndEntry(const Member& mb, Moving& mv) {
        const Decimal &P = mv.P, &I = mv.I, &ch = mv.ch;
        const bool sum = in.summarise;
        mv.nIntOut = draw(withdrawal);
        mv.nIntIn = (!sum || mv.depositI > Decimal(0)) ? draw(deposit) : 0;
        mv.nPOut = P > Decimal(0) ? draw(withdrawal) : 0;
        mv.nPIn = (sum || mv.depositP > Decimal(0)) ? draw(deposit) : 0;
        mv.chargesRow = client0082 && ch > Decimal(0);
        if (mv.chargesRow) {
            const qint64 further = draw(withdrawal);
            if (P > Decimal(0)) {
                mv.nCharges = mv.nPOut;
                mv.nPOut = further;
            } else {
                mv.nCharges = further;
            }
            if (further < 0) return fail(QString());
        }
        if (mv.nIntOut < 0 || mv.nIntIn < 0 || mv.nPOut < 0 || mv.nPIn < 0) return fail(QString());

        std::vector<EntryLine> lines;
        const Decimal smallest = sum ? Decimal::fromString(u"0.000001") : Decimal::fromString(u"0.01");
        auto line = [&](const QString& account, const QString& side, const Decimal& amount, qint64 ref, const QString& detail) {
            if (amount.abs() < smallest) return;
            EntryLine l;
            l.ccuentacon = account;
            l.ctipomovim = side;
            l.nmontomovi = amount;
            l.cdocurefer = QString::number(ref);
            l.cdetalleli = detail;
            l.cidasociad = mb.id;
            lines.push_back(l);
        };
        const bool makesEntry = origin.makesEntries && !(P.isZero() && I.isZero());
        const bool surplusOrigin = isSurplus() || isCapitalisedSurplus();
        // Charge lines reference the entry number (individual, set below) or the
        // principal-deposit number (summarised).
        std::vector<size_t> chargeLineIndex;
        auto addCharges = [&] {
            for (EntryLine l : chargeLines(mv.chargeRows, sum ? QString::number(mv.nPIn) : QString(), mb.id)) {
                chargeLineIndex.push_back(lines.size());
                lines.push_back(l);
            }
        };
        if (makesEntry) {
            if (!P.isZero()) {
                line(origin.principalAccount, kDebit, P, mv.nPOut, kOutPrincipal);
                if (mv.chargesRow) line(origin.principalAccount, kDebit, ch, mv.nCharges, kOutPrincipal);
                if (ch > Decimal(0) && surplusOrigin) addCharges();
                line(destination.principalAccount, kCredit, (ch > Decimal(0) && surplusOrigin && !client0082) ? P - ch : P,
                     mv.nPIn, kInPrincipal);
            }
            if (!I.isZero()) {
                line(origin.interestAccount, kDebit, I, mv.nIntOut, kOutInterest);
                const bool offI = ch > Decimal(0) && in.capitalise && !surplusOrigin;
                if (offI) addCharges();
                const Decimal credit = offI && !client0082 ? I - ch : I;
                if (in.capitalise) line(destination.principalAccount, kCredit, credit, mv.nPIn, kInPrincipal);
                else line(destination.interestAccount, kCredit, credit, mv.nIntIn, kInInterest);
            }
        }

        if (makesEntry && !lines.empty()) {
            if (!sum) {
                const auto drawn = counters.entry(origin.entryType);
                if (!drawn.ok)
                    return fail(QStringLiteral("Se produjo una inconsistencia al actualizar el consecutivo del tipo de asiento."));
                mv.entry = {origin.entryType, drawn.number};
                for (size_t i : chargeLineIndex) lines[i].cdocurefer = drawn.number;
                if (stagedEntries() ? !stagedEntry(mb, mv, lines) : !individualEntry(mb, mv.entry, lines, mv.destDescription))
                    return false;
            } else {
                if (summaryNumber.isEmpty()) {
                    const auto drawn = entries.claimNumber(origin.entryType);
                    if (!drawn.ok) return fail(QStringLiteral("Inconsistencia al actualizar el consecutivo del tipo de asiento."));
                    summaryNumber = drawn.number;
                }
                mv.entry = {origin.entryType, summaryNumber};
                buffered.insert(buffered.end(), lines.begin(), lines.end());
                auto& own = out.memberLines[mb.id];
                own.insert(own.end(), lines.begin(), lines.end());
            }
        }
        return true;
    }

    // The movement writer's refusal of a negative amount, for each of the member's
    // movements in the order of their kinds, and the member's voucher lines with the
    // balances the change left.
    bool voucherOf(const Moving& mv) {
        const Member& mb = members[mv.member];
        const Decimal &P = mv.P, &I = mv.I, &ch = mv.ch;
        const bool sum = in.summarise;
        const bool surplusOrigin = isSurplus() || isCapitalisedSurplus();
        const bool surplusCharges = isCapitalisedSurplus() || (isSurplus() && !client0082);
        const bool chargesWritten = in.chargesOn && (!sum || ch > Decimal(0));
        auto negative = [&](std::initializer_list<Decimal> amounts) {
            for (const Decimal& a : amounts)
                if (a.isNegative()) return true;
            return false;
        };
        const QString originRowFailed = QStringLiteral("Inconsistencia al ingresar el movimiento del producto Origen.");
        if (!I.isZero() && negative({I, chargesWritten && !surplusOrigin ? ch : Decimal(0)}))
            return fail(sum ? originRowFailed : QStringLiteral("Inconsitencia al ingresar el movimiento del producto Origen."));
        if (!I.isZero() && !in.capitalise && negative({I}))
            return fail(QStringLiteral("Se produjo una inconsistencia al ingresar el movimiento del producto Destino."));
        if (mv.chargesRow && negative({ch})) return fail(originRowFailed);
        if (!P.isZero() && negative({P, chargesWritten && surplusCharges ? ch : Decimal(0)})) return fail(originRowFailed);
        if (!mv.depositP.isZero() && negative({mv.depositP}))
            return fail(QStringLiteral("Inconsistencia al ingresar el movimiento del producto Destino."));

        const InstanceBalances::After& originAfter = mv.originAfter;
        const InstanceBalances::After& destAfter = mv.destAfter;
        const bool applied = !mv.entry.cnumasient.isEmpty();
        const QString oP = in.originProduct, oN = in.originNumber, dP = in.destinationProduct, dN = in.destinationNumber;
        VoucherRow& o = out.voucher[mv.voucherAt];
        o.codigo = oP + u'-' + oN;
        o.descrip = mb.originDescription.isEmpty() ? origin.name : mb.originDescription;
        o.movimiento = withdrawal.label;
        o.princi = P;
        o.interes = I;
        o.saldop = originAfter.principal;
        o.saldoi = originAfter.interest;
        o.nmontocarg = ch;
        VoucherRow& t = out.voucher[mv.voucherAt + 1];
        t.codigo = dP + u'-' + dN;
        t.descrip = mv.destDescription;
        t.movimiento = deposit.label;
        t.princi = mv.depositP;
        t.interes = mv.depositI;
        t.saldop = destAfter.principal;
        t.saldoi = destAfter.interest;
        if (applied) {
            o.tipoasie = t.tipoasie = mv.entry.ctipasient;
            o.numeasie = t.numeasie = mv.entry.cnumasient;
        }
        ++out.moved;
        return true;
    }

    // Every member's movements by one statement over the staged rows: the kinds interest
    // out, interest in, charges, principal out and principal in are the rows of a small
    // constant table joined to every staged row, each kept where the member has that
    // movement's number. The balances each row carries are worked out from the instances
    // as the change left them. Movements are read by their numbers, so their order in
    // the table is the plan's and no sort is paid for. Where the balances are staged, the
    // kinds go one statement each (writeMovementsByKind()).
    bool writeMovements() {
        if (moving.empty()) return true;
        const QString originRowFailed = QStringLiteral("Inconsistencia al ingresar el movimiento del producto Origen.");
        // The texts every movement of the run shares, checked once against their columns.
        const QString wide = c.widthProblem(
            QStringLiteral("dehistosoc"),
            {{QStringLiteral("ccoddeducc"), in.originProduct}, {QStringLiteral("cnumdeducc"), in.originNumber},
             {QStringLiteral("ccoddeducc"), in.destinationProduct}, {QStringLiteral("cnumdeducc"), in.destinationNumber},
             {QStringLiteral("ctipomovim"), withdrawal.code}, {QStringLiteral("ctipomovim"), deposit.code},
             {QStringLiteral("cusuarmovi"), in.user.left(20)}, {QStringLiteral("ctipasient"), origin.entryType}});
        if (!wide.isEmpty()) return fail(originRowFailed);
        const bool surplusOrigin = isSurplus() || isCapitalisedSurplus();
        const bool surplusCharges = isCapitalisedSurplus() || (isSurplus() && !client0082);
        // The origin's balances after its own change: on one instance both lowered and
        // raised, those before the deposit.
        // Where the run worked them out (balancesKnown()) they are staged, and the
        // instances are not read again.
        const bool same = sameInstance();
        const bool known = balancesKnown();
        const QString oP = known ? QStringLiteral("s.s_o_p")
                                 : same ? QStringLiteral("(o.nmtoprinci - s.s_dep_p)") : QStringLiteral("o.nmtoprinci");
        const QString oI = known ? QStringLiteral("s.s_o_i")
                                 : same ? QStringLiteral("(o.nmtointere - s.s_dep_i)") : QStringLiteral("o.nmtointere");
        const QString destP = same ? oP : QStringLiteral("s.s_dest_p");
        const QString destI = same ? oI : QStringLiteral("s.s_dest_i");
        if (known) return writeMovementsByKind(oP, oI, destP, destI, surplusOrigin, surplusCharges);
        // The destination's balances after the change, for its principal deposit alone:
        // each read by the instance's whole key from the row that needs it. A LEFT JOIN of
        // the destination was read by the product under every staged row on statistics
        // older than the instances.
        auto destinationAfter = [](const char* column) {
            return QStringLiteral("(SELECT d.%1 FROM dededucaso d WHERE d.cidasociad = s.s_member AND d.ccoddeducc = ?"
                                  " AND d.cnumdeducc = ?)")
                .arg(QLatin1String(column));
        };
        const QString destAfterP = destinationAfter("nmtoprinci");
        const QString destAfterI = destinationAfter("nmtointere");
        const QString instances =
            QStringLiteral(" JOIN dededucaso o ON o.cidasociad = s.s_member AND o.ccoddeducc = ? AND o.cnumdeducc = ?");
        const QString sql =
            QStringLiteral(
                "INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec, dfechamovi,"
                " ctipomovim, cstatusmov, casientafe, dfechaasie, cusuarmovi, cnumpagos, nsaldprinc, nsaldinter, corigmovim,"
                " ctipasient, cnumasient, nmtocargos)"
                " SELECT s.s_member, CASE WHEN r.kind IN (2, 5) THEN ? ELSE ? END, CASE WHEN r.kind IN (2, 5) THEN ? ELSE ? END,"
                " CASE r.kind WHEN 3 THEN s.s_ch WHEN 4 THEN s.s_p WHEN 5 THEN s.s_dep_p ELSE 0 END,"
                " CASE WHEN r.kind IN (1, 2) THEN s.s_i ELSE 0 END,"
                " CASE r.kind WHEN 1 THEN s.n_int_out WHEN 2 THEN s.n_int_in WHEN 3 THEN s.n_charges WHEN 4 THEN s.n_p_out"
                " ELSE s.n_p_in END,"
                " ?, CASE WHEN r.kind IN (2, 5) THEN ? ELSE ? END, CASE WHEN s.s_entry IS NULL THEN 'P' ELSE 'A' END, ' ',"
                " %1, ?, ' ',"
                " CASE r.kind WHEN 1 THEN %2 + s.s_loses WHEN 2 THEN %4 WHEN 3 THEN %2 + s.s_loses - s.s_ch WHEN 4 THEN %2"
                " ELSE %8 END,"
                " CASE r.kind WHEN 2 THEN %5 + s.s_dep_i WHEN 5 THEN %9 ELSE %3 END,"
                " CASE WHEN r.kind = 3 THEN '06' ELSE ? END, CASE WHEN s.s_entry IS NULL THEN NULL ELSE ? END, s.s_entry,"
                " CASE WHEN s.s_cargos = 1 THEN CASE r.kind WHEN 1 THEN %6 WHEN 3 THEN s.s_ch WHEN 4 THEN %7 ELSE 0 END END"
                " FROM tmp_bulk_change s%10"
                " CROSS JOIN (SELECT 1 AS kind UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) r"
                " WHERE CASE r.kind WHEN 1 THEN s.n_int_out WHEN 2 THEN s.n_int_in WHEN 3 THEN s.n_charges"
                " WHEN 4 THEN s.n_p_out ELSE s.n_p_in END IS NOT NULL")
                .arg(in.summarise ? QStringLiteral("?") : QStringLiteral("CAST(NULL AS TIMESTAMP)"), oP, oI, destP, destI,
                     surplusOrigin ? QStringLiteral("0") : QStringLiteral("s.s_ch"),
                     surplusCharges ? QStringLiteral("s.s_ch") : QStringLiteral("0"), destAfterP, destAfterI, instances);
        Params p{in.destinationProduct, in.originProduct, in.destinationNumber, in.originNumber, moved, deposit.code,
                 withdrawal.code};
        if (in.summarise) p.push_back(moved);
        // The placeholders in the order of the text: the two reads of the destination's
        // balances stand between the user and the movement's origin.
        p.insert(p.end(), {in.user.left(20), in.destinationProduct, in.destinationNumber, in.destinationProduct,
                           in.destinationNumber, originCode(), origin.entryType, in.originProduct, in.originNumber});
        if (!c.exec(sql, p)) return fail(originRowFailed + u'\n' + sqlErrorMessage(c));
        return true;
    }

    // Where the balances are staged (balancesKnown()), one statement per kind of movement,
    // each over the staged rows of the members with that movement: every column is then
    // the kind's own expression, without the choice by kind that the joined table of
    // kinds makes for every row. The rows come kind after kind; movements are read by
    // their numbers, never by position.
    bool writeMovementsByKind(const QString& oP, const QString& oI, const QString& destP, const QString& destI,
                              bool surplusOrigin, bool surplusCharges) {
        const QString originRowFailed = QStringLiteral("Inconsistencia al ingresar el movimiento del producto Origen.");
        const QString destAfterP = QStringLiteral("s.s_d_p"), destAfterI = QStringLiteral("s.s_d_i");
        const struct {
            bool deposit;   // into the destination
            QString amount, interest, number, balanceP, balanceI, charges;
            bool chargesRow;
        } kinds[] = {
            {false, QStringLiteral("0"), QStringLiteral("s.s_i"), QStringLiteral("s.n_int_out"), oP + QStringLiteral(" + s.s_loses"),
             oI, surplusOrigin ? QStringLiteral("0") : QStringLiteral("s.s_ch"), false},
            {true, QStringLiteral("0"), QStringLiteral("s.s_i"), QStringLiteral("s.n_int_in"), destP,
             destI + QStringLiteral(" + s.s_dep_i"), QStringLiteral("0"), false},
            {false, QStringLiteral("s.s_ch"), QStringLiteral("0"), QStringLiteral("s.n_charges"),
             oP + QStringLiteral(" + s.s_loses - s.s_ch"), oI, QStringLiteral("s.s_ch"), true},
            {false, QStringLiteral("s.s_p"), QStringLiteral("0"), QStringLiteral("s.n_p_out"), oP, oI,
             surplusCharges ? QStringLiteral("s.s_ch") : QStringLiteral("0"), false},
            {true, QStringLiteral("s.s_dep_p"), QStringLiteral("0"), QStringLiteral("s.n_p_in"), destAfterP, destAfterI,
             QStringLiteral("0"), false},
        };
        for (const auto& k : kinds) {
            const QString sql =
                QStringLiteral(
                    "INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec, dfechamovi,"
                    " ctipomovim, cstatusmov, casientafe, dfechaasie, cusuarmovi, cnumpagos, nsaldprinc, nsaldinter, corigmovim,"
                    " ctipasient, cnumasient, nmtocargos)"
                    " SELECT s.s_member, ?, ?, %1, %2, %3, ?, ?, CASE WHEN s.s_entry IS NULL THEN 'P' ELSE 'A' END, ' ', %4, ?,"
                    " ' ', %5, %6, ?, CASE WHEN s.s_entry IS NULL THEN NULL ELSE ? END, s.s_entry,"
                    " CASE WHEN s.s_cargos = 1 THEN %7 END FROM tmp_bulk_change s WHERE %3 IS NOT NULL")
                    .arg(k.amount, k.interest, k.number,
                         in.summarise ? QStringLiteral("?") : QStringLiteral("CAST(NULL AS TIMESTAMP)"), k.balanceP,
                         k.balanceI, k.charges);
            Params p{k.deposit ? in.destinationProduct : in.originProduct, k.deposit ? in.destinationNumber : in.originNumber,
                     moved, k.deposit ? deposit.code : withdrawal.code};
            if (in.summarise) p.push_back(moved);
            p.insert(p.end(), {in.user.left(20), k.chargesRow ? QStringLiteral("06") : originCode(), origin.entryType});
            if (!c.exec(sql, p)) return fail(originRowFailed + u'\n' + sqlErrorMessage(c));
        }
        return true;
    }

    // The staged entries: every header by one statement, then every line by another, in
    // member order and within an entry principal out, principal in, interest out,
    // interest in (the order the writer keeps). The step that failed, or None.
    JournalEntryWriter::Step writeStagedEntries() {
        using Step = JournalEntryWriter::Step;
        if (!stagedEntries() || out.entries.empty()) return Step::None;
        const NewEntry header = individualHeader(Member{}, {origin.entryType, QString()}, QString());
        if (!c.exec(QStringLiteral("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi,"
                                   " cmarcadoas, cusuariosi, ctipasient, cusumodifi, cusuaplica, dfechacrea, dfechamodi,"
                                   " dfechaapli, ccodsucurs, casieforan, cautomodif)"
                                   " SELECT s_entry, COALESCE(e_descrip01, ''), COALESCE(e_descrip02, ''), ?, 'N', ?, ?, ?,"
                                   " ' ', ' ', ?, CAST(NULL AS TIMESTAMP), CAST(NULL AS TIMESTAMP), ' ', ?, 'N'"
                                   " FROM tmp_bulk_change WHERE e_staged = 1 ORDER BY s_k"),
                    {header.dfechaasie, header.cmarcadoas.trimmed(), header.cusuariosi.trimmed(), origin.entryType,
                     header.dfechacrea, header.casieforan.trimmed()}))
            return Step::Header;
        // The interest enters the destination's principal when it is capitalised.
        const QString interestInAccount = in.capitalise ? destination.principalAccount : destination.interestAccount;
        const QString interestInDetail = in.capitalise ? kInPrincipal : kInInterest;
        const QString interestInNumber = in.capitalise ? QStringLiteral("s.n_p_in") : QStringLiteral("s.n_int_in");
        if (!c.exec(QStringLiteral("INSERT INTO codesgnoapli (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                                   " cdetalleli, ctipasient, ntipocambi, cidasociad, ccodcentro)"
                                   " SELECT s.s_entry, CASE r.kind WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? ELSE ? END,"
                                   " CASE WHEN r.kind IN (1, 3) THEN 'DB' ELSE 'CR' END,"
                                   " CASE WHEN r.kind IN (1, 2) THEN s.e_principal ELSE s.e_interest END,"
                                   " CAST(CASE r.kind WHEN 1 THEN s.n_p_out WHEN 2 THEN s.n_p_in WHEN 3 THEN s.n_int_out"
                                   " ELSE %1 END AS VARCHAR(25)),"
                                   " CASE r.kind WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? ELSE ? END, ?, 1, s.s_member, ' '"
                                   " FROM tmp_bulk_change s"
                                   " CROSS JOIN (SELECT 1 AS kind UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) r"
                                   " WHERE s.e_staged = 1"
                                   " AND CASE WHEN r.kind IN (1, 2) THEN s.e_principal ELSE s.e_interest END IS NOT NULL%2")
                        .arg(interestInNumber, staged.memberAndKindOrder()),
                    {origin.principalAccount, destination.principalAccount, origin.interestAccount, interestInAccount,
                     kOutPrincipal, kInPrincipal, kOutInterest, interestInDetail, origin.entryType}))
            return Step::Lines;
        return Step::None;
    }

    // Every kept entry and the movements, written together.
    bool writeKept() {
        for (const Moving& mv : moving)
            if (!voucherOf(mv)) return false;
        timer.lap(QStringLiteral("movement rows"));
        const auto w = entries.flushUnder();
        const JournalEntryWriter::Step failed = !w.ok ? w.step : writeStagedEntries();
        timer.lap(QStringLiteral("entries written"));
        if (failed != JournalEntryWriter::Step::None)
            return fail(failed == JournalEntryWriter::Step::Lines
                            ? QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable del producto origen(Principal).")
                            : QStringLiteral("Inconsistencia al ingresar el encabezado del asiento contable."));
        if (!writeMovements()) return false;
        QString why;
        if (!staged.drop(&why))
            return fail(QStringLiteral("Inconsistencia al ingresar el movimiento del producto Origen.") + u'\n' + why);
        timer.lap(QStringLiteral("movements written"));
        return true;
    }

    // The individual entries are written by set-based statements over the staged rows
    // when every member's lines are the two pairs of the plain change: no charge lines and
    // no conversion to local currency. The other runs keep them through the writer.
    bool stagedEntries() const {
        return !in.summarise && !in.chargesOn && in.client != QLatin1String("0358");
    }

    NewEntry individualHeader(const Member& mb, const EntryKey& entry, const QString& destDescription) const {
        NewEntry e;
        e.ctipasient = entry.ctipasient;
        // "Traspaso del Producto 0005-001 <origin> Al Producto 0006-001<destination>.Del Asociado <name>",
        // joined in one piece of text.
        static const QString ofMember = QStringLiteral(".Del Asociado ");
        QString& d = e.description;
        d.reserve(transferFrom.size() + mb.originDescription.size() + transferTo.size() + destDescription.size() +
                  ofMember.size() + mb.fullName.size());
        d.append(transferFrom).append(mb.originDescription).append(transferTo).append(destDescription).append(ofMember).append(mb.fullName);
        e.secondDescription = in.comment.trimmed();
        e.dfechaasie = moved;
        e.dfechacrea = moved;
        e.cusuariosi = in.user;
        return e;
    }

    // The member's entry checked as the writer checks it, and kept in its staged row:
    // the principal pair (out and in) and the interest pair, each of one amount.
    bool stagedEntry(const Member& mb, Moving& mv, std::vector<EntryLine>& lines) {
        NewEntry e = individualHeader(mb, mv.entry, mv.destDescription);
        for (EntryLine& l : lines) l.nmontomovi = l.nmontomovi.rounded(2);
        e.lines = std::move(lines);
        const auto w = checks.check(e);
        if (!w.ok)
            return fail(w.step == JournalEntryWriter::Step::Lines
                            ? QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable del producto origen(Principal).")
                            : QStringLiteral("Inconsistencia al ingresar el encabezado del asiento contable."));
        std::tie(mv.descrip01, mv.descrip02) = JournalEntryWriter::descriptions(e);
        // Each pair is its debit line out of the origin and the credit line of the same
        // amount into the destination.
        for (const EntryLine& l : e.lines) {
            if (l.ctipomovim != kDebit) continue;
            if (l.cdetalleli == kOutPrincipal) mv.principalLines = l.nmontomovi;
            else mv.interestLines = l.nmontomovi;
        }
        mv.entryStaged = true;
        out.entries.push_back(mv.entry);
        return true;
    }

    bool individualEntry(const Member& mb, const EntryKey& entry, std::vector<EntryLine>& lines, const QString& destDescription) {
        // Client 0358: the lines on the products' own accounts in local currency.
        if (in.client == QLatin1String("0358")) {
            const Decimal rate = prgtipocamb(c, destination.currency, destination.principalAccount);
            if (rate < Decimal(0))
                return fail(QStringLiteral("No está defino el tipo de cambio para el día de hoy, debe definirlo en el nucleo de "
                                           "parámetros"));
            const QStringList own{origin.principalAccount, origin.interestAccount, destination.principalAccount,
                                  destination.interestAccount};
            for (EntryLine& l : lines) {
                if (l.cdetalleli.endsWith(QStringLiteral("por cambio global.")) && own.contains(l.ccuentacon)) {
                    l.nmontomovi = (l.nmontomovi * rate).rounded(2);
                    l.ntipocambi = rate.rounded(2);
                }
            }
        }
        NewEntry e = individualHeader(mb, entry, destDescription);
        for (EntryLine& l : lines) l.nmontomovi = l.nmontomovi.rounded(2);
        e.lines = lines;
        const auto w = entries.bufferUnder(e, entry.cnumasient);
        if (!w.ok)
            return fail(w.step == JournalEntryWriter::Step::Lines
                            ? QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable del producto origen(Principal).")
                            : QStringLiteral("Inconsistencia al ingresar el encabezado del asiento contable."));
        out.entries.push_back(entry);
        return true;
    }

    // The one summarised entry: the buffered lines grouped by account, side and detail,
    // sums under 0.01 dropped.
    bool summarisedEntry() {
        if (summaryNumber.isEmpty()) return true;
        std::map<std::tuple<QString, QString, QString>, Decimal> groups;
        std::vector<std::tuple<QString, QString, QString>> order;
        for (const EntryLine& l : buffered) {
            const auto key = std::make_tuple(l.ccuentacon, l.ctipomovim, l.cdetalleli);
            if (!groups.count(key)) order.push_back(key);
            groups[key] += l.nmontomovi;
        }
        Decimal rate(1);
        const bool convert = in.client == QLatin1String("0358");
        std::vector<EntryLine> lines;
        for (const auto& key : order) {
            const Decimal sumOf = groups[key].rounded(2);
            if (sumOf < Decimal::fromString(u"0.01")) continue;
            EntryLine l;
            l.ccuentacon = std::get<0>(key);
            l.ctipomovim = std::get<1>(key);
            l.cdetalleli = std::get<2>(key);
            l.nmontomovi = sumOf;
            if (convert) {
                rate = prgtipocamb(c, origin.currency, l.ccuentacon);
                if (rate < Decimal(0))
                    return fail(QStringLiteral("No está defino el tipo de cambio para el día de hoy, debe definirlo en el nucleo "
                                               "de parámetros"));
                l.nmontomovi = (sumOf * rate).rounded(2);
                l.ntipocambi = rate.rounded(2);
            }
            lines.push_back(l);
        }
        NewEntry e;
        e.ctipasient = origin.entryType;
        e.description = QStringLiteral("Traspaso del Producto ") + in.originProduct + u'-' + in.originNumber +
                        QStringLiteral(" Al Producto ") + in.destinationProduct + u'-' + in.destinationNumber;
        e.secondDescription = in.comment.trimmed();
        e.dfechaasie = moved;
        e.dfechacrea = moved;
        e.cusuariosi = in.user;
        e.lines = lines;
        const auto w = entries.writeUnder(e, summaryNumber);
        if (!w.ok)
            return fail(w.step == JournalEntryWriter::Step::Lines
                            ? QStringLiteral("Inconsistencia al ingresar el detalle contable.")
                            : QStringLiteral("Inconsistencia al ingresar el encabezado del asiento contable."));
        out.entries.push_back({origin.entryType, summaryNumber});
        return true;
    }
};

Result BulkProductChange::run(const Input& input, const Progress& progress) {
    Result out;
    Impl run(m_c, m_server, input, out);
    run.moved = QDateTime(input.workingDate, QTime::currentTime());
    Transaction tx(m_c);
    bool ok = tx.ok();
    if (!ok) run.m = QStringLiteral("No fue posible iniciar la transacción.") + u'\n' + sqlErrorMessage(m_c);
    ok = ok && run.prepare() && run.select(&run.members) && run.claimInstances();
    run.timer.lap(QStringLiteral("selection"));
    const size_t count = run.members.size();
    // Room for every member at once: growing these as members are decided copied them
    // over and over.
    run.moving.reserve(count);
    out.voucher.reserve(2 * count);
    for (size_t i = 0; ok && i < count; ++i) {
        if (progress) progress(int(i) + 1, int(count));
        ok = run.member(i);
    }
    run.timer.lap(QStringLiteral("per-member decisions"));
    ok = ok && run.changeBalances();
    run.timer.lap(QStringLiteral("balances read"));
    ok = ok && run.writeKept();
    ok = ok && (!input.summarise || run.summarisedEntry());
    run.timer.lap(QStringLiteral("summarised entry"));
    if (ok) {
        QString why;
        ok = run.counters.finish(&why);
        if (!ok) run.m = QStringLiteral("Se produjo una inconsistencia al actualizar los consecutivos.") + u'\n' + why;
    }
    run.timer.lap(QStringLiteral("counters"));
    if (ok && !tx.commit()) {
        ok = false;
        run.m = QStringLiteral("No fue posible confirmar la transacción.") + u'\n' + sqlErrorMessage(m_c);
    }
    run.timer.lap(QStringLiteral("commit"));
    if (!ok) {
        tx.rollback();
        Result failed;
        failed.message = run.m;
        return failed;
    }
    out.ok = true;
    out.steps = run.timer.steps();
    return out;
}

}  // namespace savings::bulkchange
