#include "LineAdjustments.h"
#include "TextTests.h"

#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/selection/StatementRates.h"
#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/loans/LoanInterest.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace statements {

namespace {

QString revisionKey(const QString& member, const QString& operation) {
    return member.trimmed() + QLatin1Char('|') + operation.trimmed();
}

bool isLoan(const StatementLine& l) { return typeIs(l, u'P') || typeIs(l, u'Z'); }

}  // namespace

void moveProductLinesLast(std::vector<StatementLine>& lines) {
    // The lines' positions are partitioned and sorted, then the lines moved once (none
    // when they stand so already).
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    productLinesLast(lines, order.begin(), order.end());
    placeInOrder(lines, order);
}

void met_merdino(std::vector<StatementLine>& lines) {
    // Each line once, whatever other lines share its product.
    for (StatementLine& l : lines)
        if (l.tipo_a != QLatin1String("P")) l.principal += l.intere;
}

namespace {

// a1 + a2 == b1 + b2, without either text joined.
bool sameJoined(QStringView a1, QStringView a2, QStringView b1, QStringView b2) {
    if (a1.size() + a2.size() != b1.size() + b2.size()) return false;
    if (a1.size() > b1.size()) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    // b1 is a1 followed by the start of a2; the rest of a2 is b2.
    const qsizetype k = b1.size() - a1.size();
    return b1.first(a1.size()) == a1 && b1.sliced(a1.size()) == a2.first(k) && a2.sliced(k) == b2;
}

}  // namespace

void blankRepeatedFigures(std::vector<StatementLine>& lines) {
    const StatementLine* previous = nullptr;
    for (StatementLine& l : lines) {
        if (typeIs(l, u'T') || typeIs(l, u'Q') || typeIs(l, u'Z')) continue;
        if (previous && sameJoined(previous->deducc, previous->operacion, l.deducc, l.operacion)) {
            for (Decimal* figure : {&l.principal, &l.saldo, &l.cuota, &l.amorti, &l.intere, &l.tasa}) *figure = Decimal();
        }
        previous = &l;
    }
}

LineAdjustments::LineAdjustments(Connection& c, const RunOptions& options, StatementRates& rates, Message message)
    : m_conn(c), m_opt(options), m_rates(rates), m_message(message), m_deductions(c, options),
      m_availability(c, options, message) {
}

// The interest of the block's loans as fun_interesprestamo computes it, from one read of
// the loans with their line's mode and their member's days a year; a loan not read has
// none (-1).
std::pair<QString, Params> LineAdjustments::loanInterestRead(const QStringList& ids) const {
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("p.cidasociad"), ids);
    return {QStringLiteral("SELECT p.cnumoperac, l.cmodcalcin, p.nsaldocred, p.nmontoapro, p.ntasainter, p.dfepagreal,"
                           " t.ndiasxano FROM crprestamo p LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                           " LEFT JOIN asmaestras m ON m.cidasociad = p.cidasociad"
                           " LEFT JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE ") +
                in.sql,
            in.params};
}

std::vector<std::pair<QString, Params>> LineAdjustments::blockReads(const QStringList& ids) const {
    std::vector<std::pair<QString, Params>> reads = m_deductions.statements(ids);
    if (!m_interest)
        for (auto& read : m_interestRead.get(ids, [&] { return BuiltReads<QStringList>::Reads{loanInterestRead(ids)}; }))
            reads.push_back(std::move(read));
    return reads;
}

bool LineAdjustments::readLoanInterest(const QStringList& ids) {
    m_blockInterest.clear();
    const auto reads = m_interestRead.take(ids, [&] { return BuiltReads<QStringList>::Reads{loanInterestRead(ids)}; });
    Cursor read;
    if (!m_conn.exec(reads[0].first, reads[0].second, &read)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        return false;
    }
    m_blockInterest.reserve(read.rowCount());
    for (int r = 0; r < read.rowCount(); ++r) {
        const Cursor::Row& row = read.row(r);
        const int days = int(row[6].toInt());
        m_blockInterest.insert(row[0].toString().trimmed(),
                               loans::currentInterest(row[1].toString().trimmed(), row[2].toDecimal(), row[3].toDecimal(),
                                                      row[4].toDecimal(), row[5].toDate(), m_opt.workingDate,
                                                      days > 0 ? days : 360));
    }
    return true;
}

bool LineAdjustments::loanInterest(std::vector<StatementLine>& lines) {
    // A loan's lines (its transactions in movement mode) come together: the interest of
    // the line before is taken again for the same operation's text.
    const QString* previous = nullptr;
    Decimal interest;
    for (StatementLine& l : lines) {
        // A request of status 6 is no loan yet: it has no interest to compute (it keeps 0)
        // and must not end the run as a loan whose interest cannot be computed.
        if (!isLoan(l) || l.solcre == QLatin1String("S")) continue;
        if (!previous || QStringView(*previous) != l.operacion) {
            const QString operation = l.operacion.trimmed();
            auto it = m_interestOf.find(operation);
            if (it == m_interestOf.end())
                it = m_interestOf.insert(operation, m_interest ? m_interest(operation, m_opt.workingDate)
                                                               : m_blockInterest.value(operation, Decimal(-1)));
            if (*it == Decimal(-1)) {
                m_message(QStringLiteral("No se realizó el calculo de intereses de los créditos."), QStringLiteral("Mensaje"));
                return false;
            }
            previous = &l.operacion;
            interest = *it;
        }
        l.intere = interest;
    }
    return true;
}

bool LineAdjustments::toLocalCurrency(std::vector<StatementLine>& lines) {
    const QString local = m_opt.sections.localCurrencyName.trimmed();
    for (StatementLine& l : lines) {
        const QString currency = l.moneda.trimmed();
        if (!isLoan(l) || currency == local) continue;
        for (Decimal* amount : {&l.principal, &l.saldo, &l.cuota, &l.intere, &l.amorti}) {
            // An amount without a rate on the day would print unconverted: the run ends
            // with the rate's message instead.
            const std::optional<Decimal> converted = m_rates.met_tipocambio(*amount, m_opt.workingDate, currency, 1, true);
            if (!converted) return false;
            *amount = *converted;
        }
    }
    return true;
}

// Format 38: each product instance's principal × its product's liquidation percentage ÷
// 100, summed into one E line after the others; none when no D line's product is found.
// An instance is counted once, on its first line: in movement mode it has a line per
// movement, each carrying the same principal. A failed read ends the run without a
// message (it is in the error log).
bool LineAdjustments::liquidationTotal(MemberStatement& member) {
    if (!m_liquidation) {
        Cursor read;
        if (!m_conn.exec(QStringLiteral("SELECT ccoddeducc, nporcliqde FROM decdeducci"), {}, &read)) {
            errorlog::recordLast(m_opt.screen, m_conn);
            return false;
        }
        m_liquidation.emplace();
        for (int r = 0; r < read.rowCount(); ++r)
            m_liquidation->insert(read.value(r, 0).toString().trimmed(), read.value(r, 1).toDecimal());
    }
    std::optional<Decimal> total;
    QSet<QString> counted;
    for (const StatementLine& l : member.lines) {
        if (l.tipo_b != QLatin1String("D")) continue;
        if (counted.contains(l.deducc + QLatin1Char('|') + l.operacion)) continue;
        counted.insert(l.deducc + QLatin1Char('|') + l.operacion);
        const auto it = m_liquidation->constFind(l.deducc.trimmed());
        if (it == m_liquidation->constEnd()) continue;
        total = total.value_or(Decimal()) + l.principal * *it / Decimal(100);
    }
    if (!total) return true;
    StatementLine e;
    e.aso = member.vpbc_codigo.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char('E');
    e.principal = total->rounded(2);
    e.operacion = QStringLiteral("Total");
    e.tipo_a = e.tipo_b = QStringLiteral("E");
    member.lines.push_back(std::move(e));
    return true;
}

bool availabilityOn(const RunOptions& o) {
    return o.sections.availability || (o.installation.isClient({"0122", "0171"}) && (o.format == 16 || o.format == 24));
}

bool LineAdjustments::readFrozen(const QStringList& ids) {
    m_frozen.clear();
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("cidasociad"), ids);
    Cursor read;
    if (!m_conn.exec(QStringLiteral("SELECT cidasociad, ccodigolin, ccongetota, nmtocongel FROM crcongedis WHERE ") + in.sql,
                     in.params, &read)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        m_message(QStringLiteral("Inconsistencia al seleccionar Disponible Congelado."), QStringLiteral("Mensaje del Sistema"));
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r)
        m_frozen.insert(revisionKey(read.value(r, 0).toString(), read.value(r, 1).toString()),
                        {read.value(r, 2).toString().trimmed() == QLatin1String("S"), read.value(r, 3).toDecimal()});
    return true;
}

// K lines: each availability row of the member on a copy of its first line, with the
// line's description, kind, available amount, percentage, capacity and indebtedness,
// and the frozen amount; then the payment-capacity line of the supplements.
bool LineAdjustments::availabilityLines(MemberStatement& member) {
    std::vector<AvailabilityRow> rows;
    if (!m_availability.met_calcdispo(member.vpbc_codigo, rows)) return true;
    StatementLine first = member.lines.empty() ? StatementLine{} : member.lines.front();
    first.steps.clear();   // a K line stands for itself
    first.fold.reset();
    for (AvailabilityRow& row : rows) {
        if (m_supplements && !m_supplements->met_disptolvek(row)) return false;
        StatementLine k = first;
        k.aso = member.vpbc_codigo.trimmed() + QLatin1Char('K');
        k.tipo_a = k.tipo_b = QStringLiteral("K");
        k.descripci = row.cdetalleli;
        k.operacion = row.cdispo;
        k.amortiza = row.ndispo;
        k.intercor = row.npordispo;
        k.intermo = row.ncapaci;
        k.poliza = row.nporendeuda;
        k.amorti = Decimal();
        if (m_opt.sections.frozenAvailability) {
            const auto it = m_frozen.constFind(revisionKey(member.vpbc_codigo, row.ccodigolin));
            if (it != m_frozen.constEnd()) k.amorti = it->first ? row.ndispo : it->second;
        }
        member.lines.push_back(std::move(k));
    }
    return !m_supplements || m_supplements->calculo_cap(member);
}

bool LineAdjustments::startBlock(const QStringList& ids) {
    m_revision.clear();
    if (!m_deductions.read(ids)) return false;
    if (!m_interest && !readLoanInterest(ids)) return false;
    if (availabilityOn(m_opt)) {
        m_availability.startBlock(ids);
        if (m_opt.sections.frozenAvailability && !readFrozen(ids)) return false;
    }
    if (!m_opt.sections.rateChangeNotices) return true;
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("cidasociad"), ids);
    Cursor read;
    if (!m_conn.exec(QStringLiteral("SELECT cidasociad, cnumoperac, dfecharevi, nnuevatasa FROM crhrevpres WHERE ") + in.sql +
                         QStringLiteral(" ORDER BY cidasociad, cnumoperac, dfecharevi DESC"),
                     in.params, &read)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        return false;
    }
    // The first row of each loan is its latest revision.
    for (int r = 0; r < read.rowCount(); ++r) {
        const QString key = revisionKey(read.value(r, 0).toString(), read.value(r, 1).toString());
        if (!m_revision.contains(key))
            m_revision.insert(key, {read.value(r, 2).toDate(), read.value(r, 3).toDecimal()});
    }
    return true;
}

// An R line after the others for each P line whose loan had its rate revised, in the P
// lines' order: a loan with several P lines (its transactions) gets a notice for each.
void LineAdjustments::rateChangeNotices(MemberStatement& member) const {
    if (!m_opt.sections.rateChangeNotices) return;
    std::vector<StatementLine> notices;
    for (const StatementLine& l : member.lines) {
        if (l.tipo_b != QLatin1String("P")) continue;
        const auto it = m_revision.constFind(revisionKey(l.asociado, l.operacion));
        if (it == m_revision.constEnd()) continue;
        const QString operation = l.operacion.trimmed();
        StatementLine r;
        r.aso = member.vpbc_codigo.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char('R');
        r.operacion = operation;
        r.ccomentari = QStringLiteral("A partir del día ") + it->first.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" la tasa de interés del crédito ") + operation + QStringLiteral(" es de ") +
                       it->second.toString(2) + QLatin1Char('%');
        r.tipo_a = r.tipo_b = QStringLiteral("R");
        notices.push_back(std::move(r));
    }
    member.lines.insert(member.lines.end(), notices.begin(), notices.end());
}

// Each line of a product instance shows its last deduction's date and amount; formats 38
// and 12 also take the amount as the instalment of a D line with a rate.
void LineAdjustments::lastDeductions(MemberStatement& member) const {
    // A statement's lines are its member's (a few copy another's): the member's instances
    // are looked up once for each run of lines naming the same member, and each line's
    // instance among them, once for consecutive lines of one instance (its movements).
    const QString* namedBy = nullptr;   // the member as the line that looked it up names it
    QStringView named;                  // the same without surrounding blanks, as the look-up compares it
    const LastDeductions::Instances* instances = nullptr;
    const StatementLine* previous = nullptr;   // the line before, of the same member
    const ShownDeduction* last = nullptr;      // its instance's
    for (StatementLine& l : member.lines) {
        if (!namedBy || (QStringView(*namedBy) != l.asociado && named != QStringView(l.asociado).trimmed())) {
            instances = m_deductions.instancesOf(l.asociado);
            namedBy = &l.asociado;
            named = QStringView(l.asociado).trimmed();
            previous = nullptr;
        }
        if (!previous || QStringView(previous->deducc) != l.deducc || QStringView(previous->operacion) != l.operacion)
            last = LastDeductions::shownIn(instances, l.deducc, l.operacion);
        previous = &l;
        if (!last) continue;
        const Decimal& amount = last->deduction.amount;
        l.fecha_mov = last->dayText;
        l.amortiza = amount;
        for (CreditStep& step : l.steps) step.amortiza = amount;
        if (l.fold) l.fold->setPrincipals(amount);
        if ((m_opt.format == 38 || m_opt.format == 12) && l.tipo_b == QLatin1String("D") && l.tasa != Decimal()) l.cuota = amount;
    }
}

// The comment of a member with lines: the comment form's text and, with "Informe moneda
// local", a note of the latest rate of each currency of its lines other than the local
// one, in the lines' order. A member without lines has no comment. A failed rate read
// ends the run without a message (it is in the error log).
bool LineAdjustments::comment(MemberStatement& member) {
    if (member.lines.empty()) return true;
    member.vpbc_comenta = m_opt.comment.trimmed();
    if (!m_opt.sections.localCurrency) return true;
    QStringList seen;
    QString notes;
    for (const StatementLine& l : member.lines) {
        const QString code = l.codmoneda.trimmed();
        if (code.isEmpty() || code == m_opt.sections.localCurrencyCode.trimmed() || seen.contains(code)) continue;
        seen << code;
        auto it = m_rateNote.find(code);
        if (it == m_rateNote.end()) {
            Cursor read;
            if (!m_conn.exec(QStringLiteral("SELECT ntipocamco, ntipocamve, dfechatipo FROM cotipocambio WHERE ccodmoneda = ?"
                                            " ORDER BY dfechatipo DESC LIMIT 1"),
                             {code}, &read)) {
                errorlog::recordLast(m_opt.screen, m_conn);
                return false;
            }
            QString note;
            if (!read.isEmpty())
                note = QStringLiteral("Mon.: ") + code + QStringLiteral(", t.c compra: ") + read.value(0, 0).toDecimal().toString(2) +
                       QStringLiteral(", t.c. venta: ") + read.value(0, 1).toDecimal().toString(2) + QStringLiteral(", Fecha: ") +
                       read.value(0, 2).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(".  ");
            it = m_rateNote.insert(code, note);
        }
        notes += *it;
    }
    if (notes.isEmpty()) return true;
    if (!member.vpbc_comenta.isEmpty()) member.vpbc_comenta += QLatin1Char('\r');
    member.vpbc_comenta += notes;
    return true;
}

bool LineAdjustments::adjust(MemberStatement& member) {
    if (m_opt.installation.isClient({"0126"})) met_merdino(member.lines);
    rateChangeNotices(member);
    lastDeductions(member);
    std::vector<StatementLine>& lines = member.lines;
    if (!comment(member)) return false;
    if (!loanInterest(lines)) return false;
    if (m_opt.sections.localCurrency && !toLocalCurrency(lines)) return false;
    if (m_opt.sections.vpbc_opcion == 1) moveProductLinesLast(lines);
    if (m_opt.sections.productCharges && m_supplements)
        for (StatementLine& l : lines)
            if (l.tipo_b == QLatin1String("D")) l.principal += m_supplements->productCharge(l.deducc, l.principal);
    if (m_opt.format == 38 && !liquidationTotal(member)) return false;
    if (availabilityOn(m_opt) && !availabilityLines(member)) return false;
    blankRepeatedFigures(lines);
    return true;
}

}  // namespace statements
