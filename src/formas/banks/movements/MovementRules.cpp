/*
 * Turns plain values into the decisions of the bank-movements screen, with no database access and
 * no widgets of its own. The opening answers and the installation's probes become
 * MovementSwitches, which in turn decide the header columns that are read. A header row becomes a
 * DocumentState, and the Modify rule, the annul rule and the markers are all worked out from that
 * one trimmed copy. The remaining functions order and number the lines, build the shown texts, and
 * write and read back the search key. Results depend on the arguments alone, so the calls may come
 * in any order once their inputs exist.
 */
#include "MovementRules.h"

#include "services/AccountCode.h"

#include <algorithm>

namespace movements {

namespace {
QString blanksTo(const QString& s, int width) { return s.leftJustified(width, u' '); }
bool isOneOf(const QString& v, std::initializer_list<const char*> list) {
    for (const char* x : list)
        if (v == QLatin1String(x)) return true;
    return false;
}
}  // namespace

MovementSwitches switchesFor(const Installation& in, const OpeningAnswers& a) {
    MovementSwitches s;
    s.prp_cuticueusu = a.accountsPerUser ? QStringLiteral("S") : QStringLiteral("N");
    s.prp_lusacentro = a.costCentreForBanks;
    // Two conditions must hold together: the installation is 0498 and its asctasbanc table has
    // ccodbancas. The column alone does not turn the switch on.
    s.prp_codbanco = in.hasColumn(QStringLiteral("asctasbanc"), QStringLiteral("ccodbancas")) && in.isClient({"0498"});
    s.prp_ligproveedor = in.isClient({"0272", "0143"});
    s.prp_imputmasca = a.cmascaraco.trimmed();
    s.prp_niniperiod = a.ciniperiod;
    s.prp_nfinperiod = a.cfinperiod;
    s.prp_nmescierre = a.cmescierre;
    s.prp_nmesconact = a.cmesconact;
    s.prp_ntipoperio = a.ntipoperio;
    s.prp_cmonelocal = a.cmonelocal.trimmed();
    s.prp_cactivartc = a.cactivartc;
    s.prp_lnombasoci = a.lnombasoci;
    const bool noLaterDate = in.hasColumn(QStringLiteral("gesegurban"), QStringLiteral("cnofechsup"));
    s.prp_lnofechsup = noLaterDate ? QStringLiteral("S") : QStringLiteral("N");
    // The && binds before the ?:, so "S" needs both the column and a stored "S". With the column
    // present and "N" stored, prp_lnofechsup is "S" while prp_cnofechsup stays "N": the first
    // tells that the setting exists, the second what it says.
    s.prp_cnofechsup = noLaterDate && a.cnofechsup.trimmed() == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    s.prp_cemicomndb = in.hasColumn(QStringLiteral("bactasbanc"), QStringLiteral("cemicomndb"));
    s.prp_cesnegocia = in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia")) ? QStringLiteral("S")
                                                                                                : QStringLiteral("N");
    s.prp_aplicareferenciabanco = in.hasColumn(QStringLiteral("bareferban"), QStringLiteral("crefebanca"));
    s.prp_saldoactu = false;
    return s;
}

QStringList headerColumns(const MovementSwitches& s) {
    QStringList c = {"cctabancar", "ctipodocum", "nnumdocume", "nnumeorden", "cbenefbanc", "dfechaapli", "dfechamodi",
                     "dfechacrea", "nmontomovi", "cdescripc1", "cdescripc2", "cstatusmov", "ctransitom", "cusuariosi",
                     "cusuaplica", "cusumodifi", "nnumdocanu", "cnumasient", "ccodprovee", "ntipocamco", "ntipocamve",
                     "dfechaconc", "cusuaconci", "cmovextern", "cautorizar", "cnoautoriz", "ctiposaldo", "cidasociad",
                     "creimprime", "cautoanula", "cnumoperac", "ctiposolic", "ctipasient", "cstatusnde", "dfechaentr"};
    // Appended only where the column exists, because these names are joined into the SELECT of the
    // header and an unknown column would make that statement fail.
    if (s.prp_cesnegocia == u"S") c << QStringLiteral("cesnegocia");
    return c;
}

QStringList lineColumns() {
    return {"nnumdocume", "ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer",
            "cdetalleli", "ctipodocum", "cctabancar", "ntipocambi", "ccodcentro"};
}

// ANULADO must stay the last row: the screen's status box takes the rows by position, 0 to 4, and
// so leaves it out. The longest description, "IMPRESO/NO APL", is exactly 14 characters, so the
// filling cuts nothing.
CodeList mat_estado() {
    const std::pair<const char*, const char*> rows[] = {{"SOLICITUD", "O"}, {"NO IMPRESO", "N"}, {"IMPRESO/NO APL", "I"},
                                                        {"APLICADO", "A"},  {"CONCILIADO", "C"}, {"ANULADO", "U"}};
    CodeList list;
    for (const auto& [d, c] : rows) list.emplace_back(blanksTo(QString::fromLatin1(d), 14), QString::fromLatin1(c));
    return list;
}

CodeList mat_tiposdocums(bool afterCancelOrSave) {
    return {{QStringLiteral("CHEQUE"), QStringLiteral("CKS")},
            {QStringLiteral("DEPOSITO"), QStringLiteral("DEP")},
            {QStringLiteral("NOTA DE CREDITO"), QStringLiteral("NCR")},
            {QStringLiteral("TRANS/ND"), QStringLiteral("NDB")},
            {QStringLiteral("SOLICITUD"), QStringLiteral("ORD")},
            {QStringLiteral("CHEQUE ANULADO"), QStringLiteral("CKA")},
            {QStringLiteral("DEPOSITO ANULADO"), QStringLiteral("DPA")},
            {QStringLiteral("NOTA DE CRD. ANULADA"), QStringLiteral("NCA")},
            {afterCancelOrSave ? QStringLiteral("NOTA DE DEB. ANULADA") : QStringLiteral("TRANS/ND ANULADA"), QStringLiteral("NDA")},
            {QStringLiteral("SOLICITUD ANULADA"), QStringLiteral("ORA")},
            {QStringLiteral("NOTA DE CREDITO INVERSION"), QStringLiteral("NCI")},
            {afterCancelOrSave ? QStringLiteral("NOTA DE DEBITO INVERSION") : QStringLiteral("TRANS/ND INVERSION"),
             QStringLiteral("NDI")}};
}

// A row outside the cursor gives the default state, which allows nothing: modifyAllowed() wants
// cmovextern "N" and annulAllowed() refuses an empty type. A column that is not in the cursor
// reads as empty text or 0 in the same way, so a shorter column list does not fail here.
DocumentState DocumentState::of(const Cursor& h, int row) {
    DocumentState d;
    if (row < 0 || row >= h.rowCount()) return d;
    auto text = [&](const char* col) {
        const int i = h.columnIndex(QString::fromLatin1(col));
        return i < 0 ? QString() : h.value(row, i).toString().trimmed();
    };
    auto number = [&](const char* col) -> qint64 {
        const int i = h.columnIndex(QString::fromLatin1(col));
        return i < 0 || h.value(row, i).isNull() ? 0 : h.value(row, i).toInt();
    };
    d.ctipodocum = text("ctipodocum");
    d.cstatusmov = text("cstatusmov");
    d.cmovextern = text("cmovextern");
    d.cnumoperac = text("cnumoperac");
    d.cautoanula = text("cautoanula");
    d.ctransitom = text("ctransitom");
    d.nnumdocanu = number("nnumdocanu");
    d.creimprime = text("creimprime");
    d.cstatusnde = text("cstatusnde");
    // Kept untrimmed, unlike the other texts; markersOf() does its own trimming when it tests for
    // a blank kind.
    d.ctiposolic = h.columnIndex(QStringLiteral("ctiposolic")) < 0
                       ? QString()
                       : h.value(row, h.columnIndex(QStringLiteral("ctiposolic"))).toString();
    d.cnumasient = text("cnumasient");
    d.nnumeorden = number("nnumeorden");
    const int e = h.columnIndex(QStringLiteral("dfechaentr"));
    if (e >= 0 && !h.value(row, e).isNull()) d.dfechaentr = h.value(row, e).toDateTime().date();
    return d;
}

// "45" becomes "0000000045". An entry longer than 10 characters is kept whole, since
// rightJustified() does not truncate unless told to.
QString entryNumberShown(const QString& cnumasient) {
    return cnumasient.trimmed().rightJustified(10, u'0');
}

// "No entry" is recognised by its shown form: an empty cnumasient becomes ten zeros and passes,
// while "45" becomes "0000000045" and blocks the change. The type list names requests and four
// annulment types besides the annulled request, so CKS, DEP, NCR, NDB, NCI and NDI can pass.
bool modifyAllowed(const DocumentState& d) {
    const QString entry = entryNumberShown(d.cnumasient);
    return d.cmovextern == u"N" && (entry.isEmpty() || entry == u"0000000000") &&
           !isOneOf(d.ctipodocum, {"CKA", "DPA", "NCA", "NDA", "ORA", "ORD"});
}

// The first rule that applies refuses. A cheque (CKS) made here with status "A" and ctransitom "N"
// can be annulled; the same cheque with ctransitom "S", which markersOf() shows as delivered,
// cannot. A request (ORD) is refused at status "A" or "C". A foreign document passes the foreign
// rules when cnumoperac is empty and cautoanula is not "N".
bool annulAllowed(const DocumentState& d) {
    const bool foreign = d.cmovextern == u"S";
    if (d.nnumdocanu > 0) return false;
    if (foreign && !d.cnumoperac.isEmpty()) return false;
    if (d.cstatusmov == u"C" || (d.cstatusmov == u"A" && d.ctipodocum == u"ORD")) return false;
    if (foreign && d.cautoanula == u"N") return false;
    if (d.ctipodocum == u"CKS" && d.ctransitom == u"S") return false;
    if (d.ctipodocum.isEmpty() || isOneOf(d.ctipodocum, {"CKA", "DPA", "NCA", "NDA", "ORA", "NCI", "NDI"})) return false;
    return true;
}

Markers markersOf(const DocumentState& d, qint64 nnumdocume) {
    Q_UNUSED(nnumdocume);
    Markers m;
    // An annulled cheque has nnumdocanu above 0 and gets no delivery marker, so the delivery and
    // annulment frames do not appear together for it.
    if (d.ctipodocum == u"CKS" && d.nnumdocanu == 0) {
        m.delivery = true;
        m.delivered = d.ctransitom == u"S";
        m.deliveryText = m.delivered ? QStringLiteral("ENTREGADO  ") +
                                           (d.dfechaentr.isValid() ? d.dfechaentr.toString(QStringLiteral("dd/MM/yyyy"))
                                                                   : QStringLiteral(" "))
                                     : QStringLiteral("NO ENTREGADO");
    }
    // The text names the type of the annulling document and its number: a DEP with nnumdocanu 512
    // gives kind " DPA " and ends in "DPA 512". Types without a case of their own fall to ORA.
    if (d.nnumdocanu > 0) {
        m.annulment = true;
        const QString kind = d.ctipodocum == u"CKS"   ? QStringLiteral(" CKA ")
                             : d.ctipodocum == u"DEP" ? QStringLiteral(" DPA ")
                             : d.ctipodocum == u"NCR" ? QStringLiteral(" NCA ")
                             : d.ctipodocum == u"NDB" ? QStringLiteral(" NDA ")
                                                      : QStringLiteral(" ORA ");
        m.annulmentText = QStringLiteral("DOC. ANULADO REF.: ") + kind + QString::number(d.nnumdocanu);
    }
    // Runs after the block above, so for a CKA this fixed text replaces any reference text.
    if (d.ctipodocum == u"CKA") {
        m.annulment = true;
        m.annulmentText = QStringLiteral("*** CHEQUE ANULADO ***");
    }
    m.foreign = d.cmovextern == u"S";
    m.reprint = d.creimprime == u"A" || d.creimprime == u"R";
    if (d.ctipodocum == u"ORD") {
        if (d.ctiposolic == u"T") m.requestKind = QStringLiteral("Trans/Nd");
        else if (d.ctiposolic.trimmed().isEmpty()) m.requestKind = QStringLiteral(" ");
        else m.requestKind = QStringLiteral("Cheque");
    } else {
        m.requestKind = QStringLiteral(" ");
    }
    m.orderNumber = d.nnumeorden != 0;
    if (d.ctipodocum == u"NDB") {
        m.transferState = true;
        const QString s = d.cstatusnde.trimmed();
        m.transferText = s.isEmpty()  ? QStringLiteral("Transferible")
                         : s == u"M"  ? QStringLiteral("Transferible/Modificada")
                         : s == u"P"  ? QStringLiteral("Incluida en Lote")
                         : s == u"N"  ? QStringLiteral("No Transferible")
                                      : QString();
        m.batch = s == u"P";
    }
    return m;
}

std::vector<ShownLine> orderLines(std::vector<ShownLine> lines, bool byAccount) {
    // The bank line moves to the front; the others keep the order they were read in.
    std::stable_partition(lines.begin(), lines.end(), [](const ShownLine& l) { return l.bankLine; });
    // Numbering sits between the partition and the sort on purpose. Lines read as A, B, bank
    // become bank 1, A 2, B 3; a later sort by account changes the places but not these numbers.
    // Both algorithms are stable, so lines with equal accounts stay in number order.
    for (size_t i = 0; i < lines.size(); ++i) lines[i].nnumelinea = int(i) + 1;
    if (byAccount)
        std::stable_sort(lines.begin(), lines.end(), [](const ShownLine& a, const ShownLine& b) {
            return accountcode::unmasked(a.ccuentacon) < accountcode::unmasked(b.ccuentacon);
        });
    return lines;
}

// A cheque numbered 120 with stored reference "F-7" is shown as "F-7 CK-120". Other types, and
// installation 0054, get the stored text untouched, blanks included.
QString referenceShown(const QString& stored, const QString& ctipodocum, qint64 nnumdocume, bool client0054) {
    if (ctipodocum.trimmed() != u"CKS" || client0054) return stored;
    return stored.trimmed() + QStringLiteral(" CK-") + QString::number(nnumdocume);
}

QString keyText(const QString& account, const QString& type, qint64 number) {
    return account.trimmed() + type.trimmed() + QString::number(number).rightJustified(15, u' ');
}

// Reads from the right, because the account has no fixed length: the last 15 characters are the
// number, the 3 before them the type, the rest the account. "100CKS" followed by 13 blanks and
// "45" gives 100, CKS and 45. This needs a type of exactly 3 characters and a number of at most
// 15. Text under 19 characters or a bad number returns false with the outputs untouched; a blank
// account returns false after they were written.
bool parseKeyText(const QString& text, QString* account, QString* type, qint64* number) {
    if (text.size() < 15 + 3 + 1) return false;
    bool ok = false;
    const qint64 n = text.right(15).trimmed().toLongLong(&ok);
    if (!ok) return false;
    const QString rest = text.left(text.size() - 15);
    *type = rest.right(3);
    *account = rest.left(rest.size() - 3);
    *number = n;
    return !account->trimmed().isEmpty();
}

}  // namespace movements
