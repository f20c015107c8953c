/*
 * Posts the product lines of a cash receipt: it changes the balances and dates of the member's
 * product instances, settles payroll items on deposits and builds the journal lines.
 * aplicar_productos runs once per line and writes the instance at once, but it only queues the
 * movement and charge rows in m_movements and m_charges. Each movement gets a place within its
 * type at first; drawNumbers or claimNumbers turns places into real numbers, and writeMovements
 * then writes the queued rows. The product's own journal lines are appended without amount or
 * rate, which flush fills in, so flush must run before those lines are used. Products, instance
 * states and payroll items are read for the whole receipt on first need and then kept in members.
 */
#include "ProductPostings.h"

#include "ProductItems.h"
#include "TermSavings.h"

#include "formas/cashdesk/amounts/DeskCutoffs.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/apply/loans/DraftHistory.h"
#include "formas/cashdesk/lists/ProductQuotaCharges.h"

#include "db/Connection.h"
#include "db/RowClaim.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"
#include "services/InstanceBalances.h"
#include "services/MovementCounters.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk::apply::products {

using window::MovementKind;
using window::TransactionLine;

namespace {

const QString kScreen = QStringLiteral("cafpcajero.aplicar_productos");
// This procedure is optional: readDraft calls it only when the installation has it, and otherwise
// goes straight to reading the draft.
const char* kValidateDraft = "Usp_Sel_Cobros_ValGiroTransito_Filter";

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// draftMovement lists its values in exactly this order, so a column added, dropped or moved here
// needs the same change there. When draftMarked holds, one more column, cconsprotr, is appended
// after these 28.
const QStringList& draftColumns() {
    static const QStringList c = names({"cidasociad", "ccoddeducc", "cnumdeducc", "nmontomovi", "nintermovi", "nmtocargos",
                                        "ncuoadmisi", "nnumconsec", "dfechamovi", "ctipomovim", "cstatusmov", "casientafe",
                                        "dfechaasie", "cusuarmovi", "cnumpagos", "nsaldprinc", "nsaldinter", "corigmovim",
                                        "ncomisinte", "cmovianula", "ctipasient", "cnumasient", "cnumrecibo", "cctabancar",
                                        "nnumdocume", "ctipodocum", "dfechacort", "cnumoperac"});
    return c;
}

// This is a shorter set than the draft's, matched value by value in deskMovement. Both lists must
// keep nnumconsec at index 7, because one constant serves both. cnumasient sits at 21 in the draft
// list and at 17 here, which is why writeMovements looks it up by name.
const QStringList& deskColumns() {
    static const QStringList c = names({"cidasociad", "ccoddeducc", "cnumdeducc", "nmontomovi", "nintermovi", "nmtocargos",
                                        "ncuoadmisi", "nnumconsec", "dfechamovi", "ctipomovim", "cstatusmov", "cusuarmovi",
                                        "nsaldprinc", "nsaldinter", "corigmovim", "cmovianula", "ctipasient", "cnumasient",
                                        "cnumrecibo"});
    return c;
}

// nnumconsec's place in both movement rows, filled when the numbers are drawn.
constexpr size_t kConsecutiveColumn = 7;

// Reads row 0 without checking that it exists, so the cursor must hold a row. readDraft refuses an
// empty draft before draftMovement gets here.
QString text(const Cursor& r, const char* column) { return r.value(0, column).toString().trimmed(); }

// A missing fee counts as 0, so the "greater than zero" tests on the result treat no fee and a
// zero fee alike.
Decimal admissionOf(const TransactionLine& l) { return l.admision.value_or(Decimal(0)); }

}  // namespace

// An empty engineError means that no statement failed, and the text then asks the user to check
// the numbering of the movement type.
QString ProductPostings::noConsecutiveMessage(const QString& movementType, const QString& engineError) {
    const QString what = QStringLiteral("No fue posible obtener el consecutivo del tipo de movimiento ") + movementType.trimmed()
                         + QStringLiteral(" del producto.");
    // A statement that failed says nothing of the numbering: its cause is told instead.
    if (!engineError.isEmpty()) return what + u'\n' + sqlErrorMessage(engineError);
    return what + QStringLiteral(" Revise su numeración.");
}
QString ProductPostings::missingInstanceMessage(const QString& product, const QString& instance) {
    return QStringLiteral("No existe el producto ") + product.trimmed() + u'-' + instance.trimmed()
           + QStringLiteral(" del asociado, por lo que no se puede registrar su movimiento.");
}
QString ProductPostings::balanceShortMessage(const QString& product, const QString& instance) {
    return QStringLiteral("El saldo del producto ") + product.trimmed() + u'-' + instance.trimmed()
           + QStringLiteral(" ya no alcanza para el retiro: otra transacción lo cambió. Vuelva a calcular la línea.");
}
QString ProductPostings::noPreparedLinesMessage() {
    return QStringLiteral("No se pudo aplicar el giro en tránsito ya que no se encontró el detalle del asiento");
}

// The member key is trimmed once here, and the queries and rows below bind that form. m_lines
// points at the caller's list, to which this class appends and whose lines checkAccounts later
// fills in place.
ProductPostings::ProductPostings(Connection& c, const ApplyDesk& desk, const ReceiptHeader& header, MovementKind movement,
                                 const ReceiptKeys& keys, RateBook& rates, std::vector<EntryLine>* lines,
                                 const std::vector<TransactionLine>& receiptLines, MemberFacts& member,
                                 AccountBook& accounts)
    : m_c(c), m_desk(desk), m_header(header), m_movement(movement), m_keys(keys), m_rates(rates), m_lines(lines),
      m_member(header.cidasociad.trimmed()), m_receiptLines(receiptLines), m_facts(member), m_accounts(accounts) {}

ProductPostings::~ProductPostings() = default;


// Appends the journal lines already stored for a draft, found through the entry that carries its
// nconstrans. Finding none still returns true with nothing added; aplicar_productos is the one
// that turns an empty result into a refusal. False means that the query failed and the message is
// set.
bool preparedLines(Connection& c, qint64 nconstrans, std::vector<EntryLine>* out, QString* mensaje) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT d.ccuentacon, d.ctipomovim, d.nmontomovi, d.cdocurefer, d.cdetalleli, d.ntipocambi,"
                               " d.cidasociad FROM cadetasien d JOIN caasientos a ON a.cnumasient = d.cnumasient"
                               " WHERE a.nconstrans = ? ORDER BY d.cnumasient"),
                {nconstrans}, &r)) {
        errorlog::recordLast(kScreen, c);
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    for (int k = 0; k < r.rowCount(); ++k) {
        EntryLine e;
        e.ccuentacon = r.value(k, "ccuentacon").toString().trimmed();
        e.ctipomovim = r.value(k, "ctipomovim").toString().trimmed();
        e.nmontomovi = r.value(k, "nmontomovi").toDecimal().rounded(2);
        e.cdocurefer = r.value(k, "cdocurefer").toString().trimmed();
        e.cdetalleli = r.value(k, "cdetalleli").toString().trimmed();
        // Only a null rate becomes 1; a stored 0 is kept as 0.
        e.ntipocambi = r.value(k, "ntipocambi").isNull() ? Decimal(1) : r.value(k, "ntipocambi").toDecimal();
        e.cidasociad = r.value(k, "cidasociad").toString().trimmed();
        out->push_back(e);
    }
    return true;
}

// Reads every product named on the receipt with one query. The map is created before anything
// else, so a receipt without product lines ends up with a loaded but empty map, which differs from
// one not loaded yet and stops the read from being tried again.
bool ProductPostings::loadProducts(QString* mensaje) {
    m_products.emplace();
    QSet<QString> codes;
    // Codes are trimmed and gathered in a set, so two lines of the same product ask for it once.
    for (const TransactionLine& l : m_receiptLines)
        if (l.ctipotrans.trimmed() == u"Productos" && !l.cproductos.trimmed().isEmpty()) codes << l.cproductos.trimmed();
    if (codes.isEmpty()) return true;
    // Whether a product is a term-savings one matters only where its procedures run.
    const bool term = (m_desk.installation.hasProcedure(QString::fromLatin1(kTermSavingsRow))
                       || m_desk.installation.hasProcedure(QString::fromLatin1(kTermSavingsDeposit)))
                      && m_c.columnExists(QStringLiteral("decdeducci"), QStringLiteral("cahorplazo"));
    QStringList marks;
    Params params;
    // Builds one placeholder and one parameter per code, so three codes give "?,?,?". The set has
    // no fixed order, which does not matter because marks and values are made in the same pass and
    // the result is keyed by code.
    for (const QString& code : codes) {
        marks << QStringLiteral("?");
        params.push_back(code);
    }
    Cursor r;
    // With each product whether it levies charges on quota payments: a line of one that
    // does not reads no charges.
    if (!m_c.exec(QStringLiteral("SELECT d.ccoddeducc, d.cdesdeducc, d.cacumcuota, d.ccuentacon, d.ccuentacoi, d.ccalcinter,"
                                 " d.ccodmovimi, d.cutilcuota, d.cutilporce, d.ncuotamini, CASE WHEN EXISTS (SELECT 1 FROM dederecarg r JOIN decargosdec g"
                                 " ON g.ccodcargos = r.ccodcargos WHERE r.ccoddeducc = d.ccoddeducc AND g.caplicuota = 'S')"
                                 " THEN 1 ELSE 0 END AS quotacharges%1 FROM decdeducci d WHERE d.ccoddeducc IN (%2)")
                      .arg(term ? QStringLiteral(", d.cahorplazo") : QString(), marks.join(u',')),
                  params, &r)) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia no controlada. \n\n") + sqlErrorMessage(m_c),
                                   QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"), Dialogs::Icon::Exclamation);
        // Dropping the half-made map makes the next call read again instead of finding an empty
        // catalogue. The message is left empty because the dialog has already told the user the
        // cause.
        m_products.reset();
        *mensaje = QString();
        return false;
    }
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto at = [&](const char* column) { return r.value(k, column).toString().trimmed(); };
        // The seven values fill the first fields of Product by position, so their order must
        // follow the order of the fields.
        Product p{at("ccoddeducc"), at("cdesdeducc"), at("cacumcuota"), at("ccuentacon"),
                  at("ccuentacoi"), at("ccalcinter"), at("ccodmovimi")};
        p.termSavings = term && at("cahorplazo") == u"S";
        p.quotaCharges = r.value(k, "quotacharges").toInt() != 0;
        p.settlesItems = productSettlesItems(r.value(k, "cutilcuota").toString(), r.value(k, "cutilporce").toString(),
                                             r.value(k, "ncuotamini").toDecimal());
        m_products->insert(p.code, p);
    }
    return true;
}

// The products are loaded on the first call. The pointer leads into m_products and holds while
// that map is left alone. A null result with an empty message means that loading failed and a
// dialog has shown why; an unknown code gives a message of its own.
const ProductPostings::Product* ProductPostings::product(const QString& code, QString* mensaje) {
    if (!m_products && !loadProducts(mensaje)) return nullptr;
    const auto it = m_products->constFind(code.trimmed());
    if (it != m_products->constEnd()) return &*it;
    *mensaje = QStringLiteral("No existe el producto ") + code.trimmed() + u'.';
    return nullptr;
}

// Gives no value when the products are not loaded yet or the code is not among them, so a caller
// can tell "not known" from "no". It never starts the load itself.
std::optional<bool> ProductPostings::termSavings(const QString& code) const {
    if (!m_products) return std::nullopt;
    const auto it = m_products->constFind(code.trimmed());
    if (it == m_products->constEnd()) return std::nullopt;
    return it->termSavings;
}

// Hands out places from 0 within each movement type. Two lines of one type get 0 and 1, and the
// counter is left at 2, which is the length of the run to draw. If that run starts at 501, the
// movements become 501 and 502.
qint64 ProductPostings::nextConsecutive(const QString& movementType) {
    // The numbers themselves are drawn by writeMovements, the receipt's last step: the
    // type's counter row is then held for the commit alone.
    return m_handedOut[movementType.trimmed()]++;
}

// The result is a movement number only once the type's run has been drawn; before that it merely
// counts from -1.
qint64 ProductPostings::consecutiveOf(const QString& movementType, qint64 place) const {
    return m_firstDrawn.value(movementType.trimmed(), -1) + place;
}

// Lists the different instances of the receipt in order of first appearance. The line in hand is
// added when the receipt's lines do not hold it, so the caller's own instance is always part of
// the read.
QList<ItemInstance> ProductPostings::receiptInstances(const ItemInstance& line) const {
    QList<ItemInstance> out;
    for (const TransactionLine& l : m_receiptLines)
        if (l.ctipotrans.trimmed() == u"Productos") {
            const ItemInstance k{l.cproductos.trimmed(), l.cdocumento.trimmed()};
            if (!out.contains(k)) out << k;
        }
    if (!out.contains(line)) out << line;
    return out;
}

bool ProductPostings::readStates(const QList<ItemInstance>& instances, QString* mensaje) {
    // The member is the first parameter because its placeholder comes before the instance
    // condition in the query; instancesCondition then adds the values of its own placeholders
    // behind it.
    Params params{m_member};
    const QString which = instancesCondition(instances, &params);
    // The latest payroll cut-off of an instance dates a payment of instalments only: it
    // is read when a line of the receipt pays some.
    const bool counted = std::any_of(m_receiptLines.begin(), m_receiptLines.end(), [](const TransactionLine& l) {
        return l.ctipotrans.trimmed() == u"Productos" && l.nnumcuotas > 0;
    });
    // Selecting NULL keeps the ultimocorte column in the result, so the loop below reads the same
    // columns in both cases.
    const QString lastCutoff =
        counted ? QStringLiteral("(SELECT MAX(p.dfechacort) FROM plenvitran p WHERE p.cidasociad = i.cidasociad"
                                 " AND p.ccoddeducc = i.ccoddeducc AND p.cnumdeducc = i.cnumdeducc AND p.corigdeduc = 'PR')")
                : QStringLiteral("NULL");
    // The instances are claimed as they are read, in the order of their keys: the receipt
    // then writes them in the order of its lines with all of them held, and meets a bulk
    // run, which claims the instances it writes in that order too, in one order.
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT i.ccoddeducc, i.cnumdeducc, i.nmtoprinci, i.nmtointere, i.dfepagreal, i.nmtocuotas,"
                                 " i.cnumepagos, %1 AS ultimocorte FROM dededucaso i WHERE i.cidasociad = ? AND (%2)")
                          .arg(lastCutoff, which) +
                      rowclaim::inKeyOrder(m_c, {QStringLiteral("i.ccoddeducc"), QStringLiteral("i.cnumdeducc")}) +
                      rowclaim::forUpdateOf(m_c, QStringLiteral("i")),
                  params, &r)) {
        errorlog::recordLast(kScreen, m_c);
        *mensaje = sqlErrorMessage(m_c);
        return false;
    }
    // Old states are removed before the new ones go in. An instance that the query no longer
    // returns is then absent from the map, and readState hands back a default state for it instead
    // of stale balances.
    for (const auto& key : instances) m_states.remove(key);
    for (int k = 0; k < r.rowCount(); ++k) {
        InstanceState s;
        s.found = true;
        s.principal = r.value(k, "nmtoprinci").toDecimal();
        s.interest = r.value(k, "nmtointere").toDecimal();
        s.dfepagreal = r.value(k, "dfepagreal");
        s.nmtocuotas = r.value(k, "nmtocuotas");
        s.ultimocorte = r.value(k, "ultimocorte");
        s.cnumepagos = r.value(k, "cnumepagos").toString().trimmed();
        m_states.insert({r.value(k, "ccoddeducc").toString().trimmed(), r.value(k, "cnumdeducc").toString().trimmed()}, s);
    }
    return true;
}

// Follows the same scheme as readState, with a set of its own for the instances already handed
// out. product() must have run first, because without loaded products no instance counts as
// settling items. An instance with nothing to settle yields an empty list, while null means that a
// read failed. The pointer leads into m_items and is meant for use at once.
const std::vector<PayrollItem>* ProductPostings::itemsOf(const QString& product, const QString& instance, QString* mensaje) {
    const ItemInstance key{product, instance};
    // Only the instances of products whose deposits settle items have any to read.
    const auto settling = [&](const QList<ItemInstance>& instances) {
        QList<ItemInstance> out;
        if (!m_products) return out;
        for (const ItemInstance& i : instances)
            if (m_products->value(i.first).settlesItems) out << i;
        return out;
    };
    if (!m_itemsRead) {
        // The items of every instance the receipt's product lines deposit into, at once.
        if (!readItems(m_c, m_member, settling(receiptInstances(key)), &m_items, mensaje, true)) return nullptr;
        m_itemsRead = true;
    } else if (m_itemsSettled.contains(key) && !readItems(m_c, m_member, settling({key}), &m_items, mensaje, true)) {
        // An earlier line of the receipt settled the instance's items: read again.
        return nullptr;
    }
    // The mark is set before the settlement takes place, because aplicar_productos goes on to
    // settle these very items. The next call for the same instance then knows that its list is out
    // of date.
    m_itemsSettled.insert(key);
    return &m_items[key];
}

// With lines on instances A, B and A again, the first call reads A and B together, the second
// takes B from memory, and the third reads A anew because the first line has changed it. Without
// that last read, the third line would start from the balances before the first.
bool ProductPostings::readState(const TransactionLine& line, InstanceState* s, QString* mensaje) {
    const ItemInstance key{line.cproductos.trimmed(), line.cdocumento.trimmed()};
    if (!m_statesRead) {
        // Every instance of the receipt's product lines at once.
        if (!readStates(receiptInstances(key), mensaje)) return false;
        m_statesRead = true;
    } else if (m_written.contains(key) && !readStates({key}, mensaje)) {
        // An earlier line of the receipt wrote the instance: read again.
        return false;
    }
    // Marked ahead of the write, since aplicar_productos changes the instance right after this
    // call.
    m_written.insert(key);
    *s = m_states.value(key);
    return true;
}

// Checks and loads the draft of a line. On success d holds the draft row, joined to its instance,
// and m_draftMark is set. On a refusal by the server procedure, draftRefusal also tells the caller
// what to do with the screen.
Posted ProductPostings::readDraft(const TransactionLine& line, Cursor* d) {
    const qint64 n = line.nconstrans;
    // The server may refuse a draft that another desk or process changed meanwhile.
    if (m_desk.installation.hasProcedure(QString::fromLatin1(kValidateDraft))) {
        Cursor answer;
        QString why;
        if (!ServerCatalog::instance().call(m_c, QString::fromLatin1(kValidateDraft), {n}, &answer, &why))
            return Posted::failed(why.isEmpty() ? sqlErrorMessage(m_c) : why);
        // An answer without rows, or with anything other than "S" in cprodujoin, lets the draft go
        // on.
        if (!answer.isEmpty() && answer.value(0, "cprodujoin").toString().trimmed() == u"S") {
            draftRefusal.emptyForms = true;
            // The column is looked for before it is read, so a procedure that does not return it
            // simply means that the capture is not cleared.
            draftRefusal.clearCapture = answer.hasColumn(QStringLiteral("climpiadat"))
                                        && answer.value(0, "climpiadat").toString().trimmed() == u"S";
            return Posted::failed(answer.value(0, "cmensajeus").toString());
        }
    }

    // The inner join drops a draft whose instance does not exist, so the one test for an empty
    // result covers both a missing draft and a missing instance.
    if (!m_c.exec(QStringLiteral("SELECT g.cidasociad, g.ccoddeducc, g.cnumdeducc, g.namorprinc, g.ninteresco, g.nmontcargo,"
                                 " g.ncuotadmin, g.ccodconcep, g.ccodigousu, g.nnumecuota, i.nmtoprinci%1"
                                 " FROM cagirotran g JOIN dededucaso i ON i.cidasociad = g.cidasociad"
                                 " AND i.ccoddeducc = g.ccoddeducc AND i.cnumdeducc = g.cnumdeducc WHERE g.nconstrans = ?")
                      .arg(draftMarked() ? QStringLiteral(", g.cconsprotr") : QString()),
                  {n}, d)) {
        errorlog::recordLast(kScreen, m_c);
        return Posted::failed(sqlErrorMessage(m_c));
    }
    // The draft's instance must be there: a movement of no instance is no movement.
    if (d->isEmpty()) return Posted::failed(missingInstanceMessage(line.cproductos, line.cdocumento));
    // Anything but "S" ends up as "N", and without the marked column the value is always "N". It
    // is kept in a member because both the movement row and the item settlement use it.
    m_draftMark = QStringLiteral("N");
    if (draftMarked()) m_draftMark = text(*d, "cconsprotr") == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    return {};
}

// Both the client and the column are required. The draft query and the writer's column list each
// ask this, and they must get the same answer, or the row and its columns would differ in length.
bool ProductPostings::draftMarked() const {
    return m_desk.installation.isClient({"0362"})
           && m_desk.installation.hasColumn(QStringLiteral("cagirotran"), QStringLiteral("cconsprotr"));
}

// Queues the movement of a draft without touching the database. The amounts, concept and user come
// from the draft row and not from the receipt line; the balances are those the caller worked out.
Posted ProductPostings::draftMovement(const TransactionLine& line, const Cursor& d, qint64 place,
                                      const Decimal& principal, const Decimal& interest) {
    const bool mark = draftMarked();
    // The writer is made at the first draft of the receipt and its columns are fixed from then on.
    // The mark goes last here and last in the row below.
    if (!m_draftMovements) {
        QStringList columns = draftColumns();
        if (mark) columns << QStringLiteral("cconsprotr");
        m_draftMovements = std::make_unique<ProductMovementWriter>(m_c, columns);
    }
    // Two values are provisional: the zero at index 7 holds the place of the consecutive number,
    // and the entry number is set again in writeMovements, since it may not be known yet.
    Params row{text(d, "cidasociad"), text(d, "ccoddeducc"), text(d, "cnumdeducc"),
               d.value(0, "namorprinc").toDecimal().rounded(2), d.value(0, "ninteresco").toDecimal().rounded(2),
               d.value(0, "nmontcargo").toDecimal().rounded(2), d.value(0, "ncuotadmin").toDecimal().rounded(2),
               qint64(0), m_keys.fecha_hora, text(d, "ccodconcep"), QStringLiteral("A"), QString(), Value(),
               text(d, "ccodigousu"), QString::number(d.value(0, "nnumecuota").toInt()), principal, interest,
               QStringLiteral("16"), Decimal(0), QStringLiteral("N"), m_keys.tipo_asiento, m_keys.asiento,
               m_keys.numerorecibo, QString(), qint64(0), QString(), Value(), QString()};
    if (mark) row.push_back(m_draftMark);
    // The draft's link to the movement (deultintap) is written with it, in writeMovements.
    m_movements.push_back({true, std::move(row), line.ccodconcep.trimmed(), place, line.nconstrans,
                           text(d, "ccodconcep")});
    return {};
}

// Without the switch the movement carries the receipt's own time. With it, a date and time already
// set in the header wins; failing that, the typed date, or today, is joined to the desk's clock. A
// typed 3 March at 14:05:09.250 gives 3 March 14:05:09, as the milliseconds are dropped.
QDateTime ProductPostings::deskMovementTime() const {
    if (!m_desk.switches.prp_usar_fecha_inferior_producto) return m_keys.fecha_hora;
    if (m_header.prp_nuevafecha) return *m_header.prp_nuevafecha;
    const QDate typed = m_header.transactionDate.value_or(m_desk.today);
    const QTime now = m_desk.timeOfDay();
    return QDateTime(typed, QTime(now.hour(), now.minute(), now.second()));
}

// Queues the movement of a line typed at the desk, with amounts taken from the line and rounded to
// two decimals. It also hands back the quota charges through levied, so that ownLines can use the
// same list without a second read.
Posted ProductPostings::deskMovement(const TransactionLine& line, const Product& p, qint64 place,
                                     const Decimal& principal, const Decimal& interest,
                                     std::vector<lists::QuotaCharge>* levied) {
    if (!m_deskMovements) m_deskMovements = std::make_unique<ProductMovementWriter>(m_c, deskColumns());
    Params row{m_member, line.cproductos.trimmed(), line.cdocumento.trimmed(), line.amortizaci.rounded(2),
                     line.intereses.rounded(2), line.cargos.rounded(2), admissionOf(line).rounded(2), qint64(0),
                     deskMovementTime(), line.ccodconcep.trimmed(), QStringLiteral("A"), m_desk.user, principal,
                     interest, QStringLiteral("16"), QStringLiteral("N"), m_keys.tipo_asiento, m_keys.asiento,
                     m_keys.numerorecibo};
    m_movements.push_back({false, std::move(row), line.ccodconcep.trimmed(), place, 0, QString()});

    // The quota charges, read once for the movement's charge rows and the line's journal
    // lines.
    if (p.quotaCharges) {
        lists::ProductQuotaCharges charges(m_c);
        charges.calcular_cargos_pr(m_member, line.cproductos, line.cdocumento, line.nmontotran, false);
        // An unavailable list fails the line, so that it is not mistaken for a product with no
        // charges.
        if (!charges.listAvailable) return Posted::failed(QStringLiteral("\nInconsistencia calculando cargos."));
        *levied = std::move(charges.cur_cargoscuota);
    }
    // The movement must already be queued at this point, because each charge refers to it as the
    // last element. An index is kept and not a pointer, since m_movements moves its elements as it
    // grows. The zero is the number, filled in by writeMovements.
    for (const lists::QuotaCharge& q : *levied)
        m_charges.push_back({m_movements.size() - 1, {line.ccodconcep.trimmed(), qint64(0), q.ccodcargos.trimmed(), q.nmtocargos}});
    return {};
}

// Builds the journal lines of a desk line: interest, principal, admission fee and, on a deposit,
// one line per quota charge. They have account, side and text here, but no amount or rate yet.
Posted ProductPostings::ownLines(const TransactionLine& line, const Product& p,
                                 const std::vector<lists::QuotaCharge>& quotaCharges) {
    // The principal account is always required; the interest account is required only when the
    // product calculates interest, that is, when ccalcinter is "S".
    if (p.ccuentacon.isEmpty() || (p.ccuentacoi.isEmpty() && p.ccalcinter == u"S"))
        return Posted::failed(QStringLiteral("No están definidas las cuentas contables del producto: ") + p.code + u' '
                              + p.description);
    const bool deposit = m_movement == MovementKind::Deposit;
    const QString product = line.cproductos.trimmed(), instance = line.cdocumento.trimmed();

    // A withdrawal levies no charge.
    static const std::vector<lists::QuotaCharge> none;
    const std::vector<lists::QuotaCharge>& levied = deposit ? quotaCharges : none;
    QString admissionAccount;
    const Decimal fee = admissionOf(line);
    // The fee is booked to the account of the product's fee movement type, not to an account of
    // the product. If that type has no row, the account stays empty and goes as such to
    // checkAccounts, together with the fee's own message.
    if (fee > Decimal(0)) {
        if (p.ccodmovimi.isEmpty())
            return Posted::failed(QStringLiteral("No está definido el tipo de movimiento de la\ncuota de admisión del producto"
                                                 " seleccionado.\n\nVerifique la definición del producto."));
        Cursor r;
        if (!m_c.exec(QStringLiteral("SELECT ccuentacon FROM detipmovim WHERE ccodmovimi = ?"), {p.ccodmovimi}, &r)) {
            errorlog::recordLast(kScreen, m_c);
            return Posted::failed(sqlErrorMessage(m_c));
        }
        if (!r.isEmpty()) admissionAccount = r.value(0, 0).toString().trimmed();
    }

    // The line's accounts are checked and its rates taken once the receipt's lines are
    // known (flush), with one read of those the receipt's accounts do not hold.
    const QString side = deposit ? QStringLiteral("CR") : QStringLiteral("DB");
    // The position is taken before the line is appended, so it points at the new line. Until flush
    // has run, nothing may be removed from m_lines or inserted ahead of these positions, or
    // amounts would land on the wrong lines. The part is kept unrounded here, and the text is cut
    // to 120 characters.
    const auto add = [&](const QString& account, const QString& notInChart, const Decimal& part,
                         const QString& detail) {
        EntryLine e;
        e.ccuentacon = account;
        e.ctipomovim = side;
        e.cdocurefer = m_keys.numerorecibo.trimmed();
        e.cdetalleli = detail.left(120);
        e.cidasociad = m_member;
        m_pendingAccounts.push_back({m_lines->size(), account, notInChart, part});
        m_lines->push_back(e);
    };
    // Interest is tested after rounding and for being other than zero: 0.004 becomes 0.00 and adds
    // no line, while a negative amount does add one. Principal and fee must be above zero.
    if (!line.intereses.rounded(2).isZero())
        add(p.ccuentacoi, QStringLiteral("No está definida la cuenta de los intereses del producto ") + product, line.intereses,
            QStringLiteral("Intereses retirados. Producto ") + product + instance + u')');
    if (line.amortizaci > Decimal(0))
        add(p.ccuentacon, QStringLiteral("No está definida la cuenta del principal del producto ") + product, line.amortizaci,
            QStringLiteral("Principal Producto ") + product + u'-' + instance);
    if (fee > Decimal(0))
        add(admissionAccount, QStringLiteral("No está definida la cuenta del tipo de movimiento ") + p.ccodmovimi, fee,
            QString::fromUtf8("Cuota Admisión ") + product + u'-' + instance);
    // A charge with capliinter "S" goes to its interest account and the others to their ordinary
    // account. The amount is not tested, so a charge of zero also gets a line.
    for (const auto& q : levied)
        add((q.capliinter == u"S" ? q.ccuentaint : q.ccuentacon).trimmed(),
            QStringLiteral("No está definida la cuenta del cargo ") + q.ccodcargos.trimmed(), q.nmtocargos,
            QStringLiteral("Cargo->") + q.cdescripci.trimmed() + QStringLiteral(". Producto ") + product + instance);
    return {};
}

// Writes the instance once and answers the balances the movement builds on. For an accumulating
// product these are the balances after the change; for others only dates, and perhaps the payment
// count, are written, and the balances read before come back unchanged. No value means failure,
// with an empty message when a dialog has already been shown.
std::optional<std::pair<Decimal, Decimal>> ProductPostings::writeInstance(const TransactionLine& line, const Product& p,
                                                                         const InstanceState& s, QString* mensaje) {
    const QString product = line.cproductos.trimmed(), instance = line.cdocumento.trimmed();
    const bool deposit = m_movement == MovementKind::Deposit;
    // The member's payroll-type flag and payment frequency (fun_datosocio 2: the days of
    // the member's payroll type).
    const MemberFacts::Facts* member = m_facts.facts(nullptr);
    if (!member) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"), QStringLiteral("Mensaje del Sistema"),
                                   Dialogs::Icon::Stop);
        *mensaje = QString();
        return std::nullopt;
    }
    PayrollCalendar calendar;
    calendar.ccalcperio = member->ccalcperio;
    const int frequency = member->nnumerdias;

    // The new actual-payment date. An instance that is not there is refused by the write.
    const qint64 count = line.nnumcuotas;
    QDate paidUpTo = m_desk.today;
    // The date is worked out only when the line pays instalments and the instance exists;
    // otherwise it stays at today. A stored date later than today is the starting point: with
    // today 10 May and a stored 31 May, two instalments count from 31 May. If the stored date is
    // not ahead, the latest payroll cut-off is used, and the server's date when there is none.
    if (count > 0 && s.found) {
        const QDate current = s.dfepagreal.toDate();
        QDate reference;
        if (current.isValid() && current > m_desk.today) {
            reference = current;
        } else if (!s.ultimocorte.isNull()) {
            reference = s.ultimocorte.toDate();
        } else {
            reference = m_c.serverNow().date();
        }
        paidUpTo = getnextcorte(calendar, reference, int(count), frequency);
    }

    // The payments made, deposits only.
    qint64 paymentsAfter = s.cnumepagos.toLongLong();
    bool paymentsChanged = false;
    if (deposit) {
        const Decimal quota = s.nmtocuotas.toDecimal();
        // More than one instalment adds that many. With one or none, a single payment is added,
        // and only if the line's total reaches a quota above zero: for a quota of 50, 49.99 adds
        // nothing and 50 adds one.
        if (count > 1) {
            paymentsAfter += count;
            paymentsChanged = true;
        } else if (quota > Decimal(0) && line.nmontotran >= quota) {
            paymentsAfter += 1;
            paymentsChanged = true;
        }
    }

    // The dates, the payments and the admission fee, written with the balances of an
    // accumulating product. A fee paid marks "S"; a deposit without one leaves the mark
    // as it was, so a paid fee is never charged again.
    InstanceBalances::AlsoSet also{QStringLiteral("dfecactman = ?, dfecultcap = ?, dfepagreal = ?"),
                                   {m_keys.fecha_hora, m_keys.fecha_hora, QDateTime(paidUpTo, QTime(0, 0))}};
    if (paymentsChanged) {
        // The placeholder and its value must be added together, because the values are bound by
        // position ahead of the instance key. Four digits is a minimum width: "0009" plus three
        // payments becomes "0012", and a count above 9999 keeps all its digits.
        also.assignments += QStringLiteral(", cnumepagos = ?");
        also.values.push_back(QStringLiteral("%1").arg(paymentsAfter, 4, 10, QLatin1Char('0')));
    }
    if (p.accumulates() && admissionOf(line) > Decimal(0)) also.assignments += QStringLiteral(", cpagocuota = 'S'");

    if (p.accumulates()) {
        // One guarded relative change of the balances (a withdrawal refused when the
        // balance no longer holds it); the movement records what it answers.
        InstanceBalances balances(m_c);
        const InstanceKey key{m_member, product, instance};
        // No value from this attempt is not an error. It only means that the short way did not
        // apply or did not match, and the general add or take below then does the change and
        // supplies any refusal.
        if (const auto moved = movedFromHeld(key, deposit, line.amortizaci.rounded(2), line.intereses, s, also))
            return moved;
        const InstanceBalances::After after =
            deposit ? balances.add(key, line.amortizaci.rounded(2), line.intereses, also)
                    : balances.take(key, line.amortizaci.rounded(2), line.intereses,
                                    balanceShortMessage(line.cproductos, line.cdocumento), also);
        if (!after.ok) {
            *mensaje = after.message;
            return std::nullopt;
        }
        return std::make_pair(after.principal, after.interest);
    }
    Params params = also.values;
    params.push_back(m_member);
    params.push_back(product);
    params.push_back(instance);
    if (!m_c.exec(QStringLiteral("UPDATE dededucaso SET %1 WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?")
                      .arg(also.assignments),
                  params)) {
        errorlog::recordLast(kScreen, m_c);
        *mensaje = sqlErrorMessage(m_c);
        return std::nullopt;
    }
    // The key should match exactly one row; zero rows changed is how a missing instance shows
    // itself here.
    if (m_c.rowsAffected() != 1) {
        *mensaje = missingInstanceMessage(product, instance);
        return std::nullopt;
    }
    return std::make_pair(s.principal, s.interest);
}

// Changes the balances in one statement and works out the new ones from those already read, which
// saves reading the row back. That holds only if the row still has the balances in s, so the
// statement compares them and changes nothing when they differ.
std::optional<std::pair<Decimal, Decimal>> ProductPostings::movedFromHeld(const InstanceKey& key, bool deposit,
                                                                         const Decimal& principal, const Decimal& interest,
                                                                         const InstanceState& s,
                                                                         const InstanceBalances::AlsoSet& also) {
    // The short way is limited to SQLite inside an open transaction, with a row that was found and
    // amounts that are not negative. In every other case the caller takes the general path.
    if (!m_c.isSqlite() || !s.found || !m_c.inTransaction() || principal.isNegative() || interest.isNegative())
        return std::nullopt;
    const Decimal p = principal.rounded(InstanceBalances::kPrincipalDecimals);
    const Decimal i = interest.rounded(InstanceBalances::kInterestDecimals);
    const Decimal heldPrincipal = s.principal.rounded(InstanceBalances::kPrincipalDecimals);
    const Decimal heldInterest = s.interest.rounded(InstanceBalances::kInterestDecimals);
    const QString extra = also.assignments.isEmpty() ? QString() : QStringLiteral(", ") + also.assignments;
    // The values follow the placeholders of the statement: the two amounts, the extra assignments,
    // the three key parts, on a withdrawal the two amounts again as the least the balances must
    // hold, and last the balances read.
    Params params{p, i};
    params.insert(params.end(), also.values.begin(), also.values.end());
    params.insert(params.end(), {key.cidasociad, key.ccoddeducc, key.cnumdeducc});
    if (!deposit) params.insert(params.end(), {p, i});
    params.insert(params.end(), {heldPrincipal, heldInterest});
    // The row read may since have been changed by another step of the receipt (a server
    // routine): the balances are compared as the layer reads them, at their scales.
    const QString sql = QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci %1 ?, nmtointere = nmtointere %1 ?%2"
                                       " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?%3"
                                       " AND ROUND(nmtoprinci, %4) = ? AND ROUND(nmtointere, %5) = ?")
                            .arg(deposit ? QStringLiteral("+") : QStringLiteral("-"))
                            .arg(extra, deposit ? QString() : QStringLiteral(" AND nmtoprinci >= ? AND nmtointere >= ?"))
                            .arg(InstanceBalances::kPrincipalDecimals)
                            .arg(InstanceBalances::kInterestDecimals);
    // An engine error and an unmatched row are treated alike, so no message is made here. A row
    // that fails the comparison, or a withdrawal larger than the balance, is left for the caller's
    // second attempt to judge.
    if (!m_c.exec(sql, params) || m_c.rowsAffected() != 1) return std::nullopt;
    const int sign = deposit ? 1 : -1;
    // With 100 held, a withdrawal of 30 answers 70 and a deposit of 30 answers 130, rounded to the
    // scale of each balance.
    return std::make_pair((heldPrincipal + Decimal(sign) * p).rounded(InstanceBalances::kPrincipalDecimals),
                          (heldInterest + Decimal(sign) * i).rounded(InstanceBalances::kInterestDecimals));
}

// Applies one line and stops at the first step that fails. Nothing here takes back what earlier
// steps wrote or queued, so a failed line must not be committed. place receives the movement's
// position within its type, which consecutiveOf turns into the number once the run is drawn.
Posted ProductPostings::aplicar_productos(const TransactionLine& line, qint64* place) {
    QString why;
    const Product* found = product(line.cproductos, &why);
    if (!found) return Posted::failed(why);
    const Product& p = *found;
    const bool fromDraft = line.nconstrans > 0;
    const bool deposit = m_movement == MovementKind::Deposit;
    *place = nextConsecutive(line.ccodconcep);
    Cursor draft;
    if (fromDraft) {
        const Posted read = readDraft(line, &draft);
        if (!read.ok) return read;
    }

    // The instance read once before its one write.
    InstanceState state;
    if (!readState(line, &state, &why)) return Posted::failed(why);
    // A product that does not accumulate keeps its balances: its instance must be there.
    if (!state.found && !p.accumulates())
        return Posted::failed(missingInstanceMessage(line.cproductos, line.cdocumento));
    const auto held = writeInstance(line, p, state, &why);
    if (!held) return Posted::failed(why);

    // The balances the movement records: those the instance's change answers. A draft of
    // a product that does not accumulate records 0; a desk line its balances moved by the
    // line on paper only.
    Posted step;
    std::vector<lists::QuotaCharge> charges;
    if (fromDraft) {
        const Decimal principal = p.accumulates() ? held->first : Decimal(0);
        const Decimal interest = p.accumulates() ? held->second : Decimal(0);
        step = draftMovement(line, draft, *place, principal, interest);
    } else {
        Decimal principal = held->first, interest = held->second;
        // If the instance holds a principal of 100, a deposit of 25 makes the movement record 125
        // while dededucaso still says 100.
        if (!p.accumulates()) {
            const int sign = deposit ? 1 : -1;
            principal = (principal + Decimal(sign) * line.amortizaci.rounded(2)).rounded(2);
            interest = (interest + Decimal(sign) * line.intereses).rounded(InstanceBalances::kInterestDecimals);
        }
        step = deskMovement(line, p, *place, principal, interest, &charges);
    }
    if (!step.ok) return step;

    if (deposit) {
        // Only deposits settle payroll items, and they do so with the line's principal and
        // charges; interest and admission fee are not passed on. The time given is always today's
        // date with the desk's clock, even when the movement itself carries a typed date.
        ItemSettlement s;
        s.member = m_member;
        s.product = line.cproductos.trimmed();
        s.instance = line.cdocumento.trimmed();
        s.charges = line.cargos;
        s.principal = line.amortizaci;
        s.numerorecibo = m_keys.numerorecibo;
        const QTime now = m_desk.timeOfDay();
        s.appliedAt = QDateTime(m_desk.today, QTime(now.hour(), now.minute(), now.second()));
        if (!m_facts.facts(&why)) return Posted::failed(sqlErrorMessage(m_c));
        s.transitCounted = m_facts.transitCounted({true, line.origen, line.ctipotrans, line.cplanitran.value_or(true)});
        // A line without a draft keeps the mark of the receipt's last draft line.
        s.aplicatransito = m_draftMark;
        const std::vector<PayrollItem>* items = itemsOf(s.product, s.instance, &why);
        if (!items || !settleItems(m_c, m_desk.installation, s, *items, &why)) return Posted::failed(why);
    }

    if (p.accumulates()) {
        // The alert is only queued, for the caller to pick up. Its amount is principal plus
        // interest, without charges or admission fee.
        if (m_desk.installation.isClient({"0272"}))
            alerts.push_back({m_member, line.cproductos.trimmed(), (line.amortizaci + line.intereses).rounded(2), deposit});
        // Runs only after a withdrawal that took interest. The balances in the queued movement
        // were set before this step and do not change with it.
        if (!deposit && line.intereses > Decimal(0)
            && !InstanceBalances(m_c).clearInterestResidue({m_member, line.cproductos.trimmed(), line.cdocumento.trimmed()},
                                                           &why))
            return Posted::failed(why);
    }

    // The journal lines: the draft's prepared ones, or the product's own.
    if (fromDraft) {
        std::vector<EntryLine> prepared;
        if (!preparedLines(m_c, line.nconstrans, &prepared, &why)) return Posted::failed(why);
        if (prepared.empty()) return Posted::failed(noPreparedLinesMessage());
        // Prepared lines arrive with amount and rate already set and get no pending account, so
        // checkAccounts leaves them as they are.
        m_lines->insert(m_lines->end(), prepared.begin(), prepared.end());
    } else {
        const Posted own = ownLines(line, p, charges);
        if (!own.ok) return own;
    }
    // Client 0103's collection management of the product (actugestipr) has no described
    // effect: it answers true and writes nothing.
    if (fromDraft && !loans::actualizar_giroshistorico(m_c, line.nconstrans, m_keys.fecha_hora, &why))
        return Posted::failed(why);
    return {};
}


// Works in two passes. The first gathers the accounts not yet known, so that one read brings them
// all; the second checks each account in line order, so the first bad line gives the message, and
// then sets rate and amount on the line it belongs to.
Posted ProductPostings::checkAccounts() {
    QSet<QString> unknown;
    // Empty accounts are left out of the read, as there is nothing to look up, but they still go
    // through valida_cuenta in the second pass with their own message.
    for (const PendingAccount& a : m_pendingAccounts)
        if (!a.account.isEmpty() && !m_accounts.exists(a.account)) unknown << a.account;
    QString why;
    if (!unknown.isEmpty() && !m_accounts.add(m_c, unknown, &why)) return Posted::failed(why);
    for (const PendingAccount& a : m_pendingAccounts) {
        QString mensaje;
        if (!m_accounts.valida_cuenta(a.account, a.notInChart, &mensaje)) return Posted::failed(mensaje);
        const auto rate = m_rates.rateOrMessage(m_desk.currency, a.account, m_accounts, &mensaje);
        if (!rate) return Posted::failed(mensaje);
        EntryLine& e = (*m_lines)[a.line];
        // The part is rounded before it is converted and again afterwards: 10.254 becomes 10.25,
        // and at a rate of 512.31 that gives 5251.1775, stored as 5251.18.
        e.nmontomovi = (a.part.rounded(2) * *rate).rounded(2);
        e.ntipocambi = *rate;
    }
    // The list is emptied only when every line has passed, so a further flush with no new lines
    // has nothing to do.
    m_pendingAccounts.clear();
    return {};
}

// ok tells a failed load from a receipt without products, since both give an empty set. The set
// may contain an empty text, for instance when a product has no interest account.
QSet<QString> ProductPostings::productAccounts(QString* mensaje, bool* ok) {
    *ok = m_products || loadProducts(mensaje);
    QSet<QString> out;
    if (*ok)
        for (const Product& p : *m_products) out << p.ccuentacon << p.ccuentacoi;
    return out;
}

Posted ProductPostings::flush() { return checkAccounts(); }

// All lines must have been applied before this runs. A type is drawn once, with the length its
// counter has at that moment, and places handed out later would lie beyond the run.
Posted ProductPostings::drawNumbers() {
    // One claim per movement type, the types in the order of their codes so that two
    // receipts claim shared counters in the same order; the numbers in line order.
    QStringList types = m_handedOut.keys();
    types.sort();
    for (const QString& type : types) {
        // Skips types that claimNumbers has already provided for, so the same movements do not use
        // up two runs.
        if (m_firstDrawn.contains(type)) continue;
        const qint64 first = movementcounters::drawRun(m_c, type, int(m_handedOut.value(type)));
        if (first < 0) return Posted::failed(noConsecutiveMessage(type, m_c.lastError()));
        m_firstDrawn.insert(type, first);
    }
    return {};
}

// Offers the same draws as drawNumbers, but as claims that the LastClaims object can carry out
// together with others. Types are sorted here too, to keep the same order of claiming. The claims
// hold this object's address, so it must outlive them. Once they have been taken, drawNumbers
// finds every type done.
void ProductPostings::claimNumbers(LastClaims& claims) {
    QStringList types = m_handedOut.keys();
    types.sort();
    for (const QString& type : types) {
        if (m_firstDrawn.contains(type)) continue;
        const int count = int(m_handedOut.value(type));
        LastClaims::Claim claim;
        const movementcounters::OwnClaim own = movementcounters::ownRunClaim(type, count);
        // When ownRunClaim gives no statement for the type, the claim carries none, and its number
        // has to come from the alone function.
        if (!own.sql.isEmpty()) claim.statements.push_back({own.sql, own.params});
        // Receives the answers to the claim's statements and reads the first number of the run
        // from the first one. It expects at least one answer; an answer without rows means that no
        // number was obtained, and false reports that.
        claim.take = [this, type](const std::vector<Cursor>& answers) {
            if (answers.front().isEmpty()) return false;
            m_firstDrawn.insert(type, answers.front().value(0, 0).toInt());
            return true;
        };
        // Draws the run by itself through drawRun and records it in the same map, so consecutiveOf
        // works the same whichever way was used.
        claim.alone = [this, type, count] {
            const qint64 first = movementcounters::drawRun(m_c, type, count);
            if (first < 0) return false;
            m_firstDrawn.insert(type, first);
            return true;
        };
        claim.refusal = [type](const QString& engineError) { return noConsecutiveMessage(type, engineError); };
        claims.add(std::move(claim));
    }
}

// Gives every queued movement its number and writes all rows of the receipt in order: movements,
// then the charges that refer to them, then the draft links. It must follow the last
// aplicar_productos call. A failure leaves the queues as they are.
Posted ProductPostings::writeMovements() {
    const Posted drawn = drawNumbers();
    if (!drawn.ok) return drawn;
    QString why;
    std::vector<Params> links, charges;
    // The receipt's entry, which may have been drawn after the rows were kept.
    static const qsizetype draftEntry = draftColumns().indexOf(QStringLiteral("cnumasient")),
                           deskEntry = deskColumns().indexOf(QStringLiteral("cnumasient"));
    for (PendingMovement& m : m_movements) {
        const qint64 number = consecutiveOf(m.type, m.place);
        m.row[kConsecutiveColumn] = number;
        m.row[size_t(m.draft ? draftEntry : deskEntry)] = m_keys.asiento;
        // The writer exists for every queued movement, because draftMovement and deskMovement each
        // create theirs before they queue a row.
        ProductMovementWriter& writer = m.draft ? *m_draftMovements : *m_deskMovements;
        if (!writer.buffer(m.row, &why)) return Posted::failed(why);
        if (m.draft) links.push_back({m.linkType, number, m.nconstrans});
    }
    // buffer may only have collected the rows, so both writers are emptied before the charges that
    // name these movements go out. A receipt can have drafts, desk lines or both, hence the test
    // on each writer.
    if (m_draftMovements && !m_draftMovements->flush(&why)) return Posted::failed(why);
    if (m_deskMovements && !m_deskMovements->flush(&why)) return Posted::failed(why);
    for (PendingCharge& c : m_charges) {
        const PendingMovement& m = m_movements[c.movement];
        // A charge carries the type and number of its movement, worked out again from the same
        // type and place. Index 1 is nnumconsec in the column list below.
        c.row[1] = consecutiveOf(m.type, m.place);
        charges.push_back(std::move(c.row));
    }
    if (!charges.empty()
        && !m_c.insertRowsAhead(QStringLiteral("decargotra"),
                                {QStringLiteral("ctipomovim"), QStringLiteral("nnumconsec"), QStringLiteral("ccodigocar"),
                                 QStringLiteral("nmontocar")},
                                charges))
        return Posted::failed(m_c.aheadFailure());
    // The links of the drafts to the movements that applied them.
    for (const Params& link : links)
        if (!m_c.exec(QStringLiteral("UPDATE deultintap SET ctipomovim = ?, nnumconsec = ? WHERE nconstrans = ?"), link)) {
            errorlog::recordLast(kScreen, m_c);
            return Posted::failed(sqlErrorMessage(m_c));
        }
    // The charges hold positions in m_movements, so the two lists are emptied together and only
    // after both have been written. A later call then writes no row twice.
    m_movements.clear();
    m_charges.clear();
    return {};
}

}  // namespace cashdesk::apply::products
