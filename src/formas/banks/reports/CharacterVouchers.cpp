/*
 * Prints bank documents as fixed-height vouchers on a character printer, from rows that hold one
 * ledger line each. The rows are reduced to the first row of each document, a builder lays out one
 * voucher from such an index by scanning forward for the document's other rows, and the writer
 * sets up the job and feeds it the lines. The height matters throughout: one line more or less in
 * a voucher would shift those after it on the paper.
 */
#include "CharacterVouchers.h"

#include "clases/print/cDOSPrint.h"
#include "core/Decimal.h"

#include <algorithm>
#include <map>

namespace bankreport {

namespace {

const QString kBold = QStringLiteral("$BON$");
const QString kBoldOff = QStringLiteral("$BOFF$");

QString S(const Cursor& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toString().trimmed(); }
QString blanks(int n) { return QString(n, u' '); }
// A text filled with blanks to `width`; a longer one stays whole.
QString filled(const QString& text, int width) { return text.leftJustified(width, u' ', false); }
// The picture "999,999,999.99": grouped, two decimals, right-aligned in 14.
QString amount(const Decimal& v) { return v.rounded(2).toGroupedString(2).rightJustified(14, u' ', false); }
// The marks add characters to the string, so text has to be padded before it is wrapped here, not
// after.
QString bold(const QString& text) { return kBold + text + kBoldOff; }

// Type, number and account together identify a document; the same number under another type is
// another document.
bool sameDocument(const Cursor& r, int a, int b) {
    return S(r, a, "ctipodocum") == S(r, b, "ctipodocum") && r.value(a, QStringLiteral("nnumdocume")).toInt()
                                                              == r.value(b, QStringLiteral("nnumdocume")).toInt()
           && S(r, a, "cctabancar") == S(r, b, "cctabancar");
}

}  // namespace

QString statusWord(const QString& status) {
    static const std::map<QString, QString> words = {
        {QStringLiteral("O"), QStringLiteral("ORDEN")},      {QStringLiteral("N"), QStringLiteral("NO IMPRESO")},
        {QStringLiteral("I"), QStringLiteral("IMPRESO")},    {QStringLiteral("A"), QStringLiteral("APLICADO")},
        {QStringLiteral("C"), QStringLiteral("CONCILIADO")}, {QStringLiteral("U"), QStringLiteral("ANULADO")},
    };
    const auto it = words.find(status.trimmed());
    return it == words.end() ? QString() : it->second;
}

// Rows of one document need not be adjacent, because a row is compared with all the first rows
// found so far. Numbers 7, 5, 7, 5 of one type and account give the indexes 0 and 1, sorted to 1,
// 0. Equal numbers of different types keep the order of the rows, hence the stable sort.
std::vector<int> voucherDocuments(const Cursor& rows) {
    std::vector<int> firsts;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool seen = std::any_of(firsts.begin(), firsts.end(), [&](int f) { return sameDocument(rows, f, r); });
        if (!seen) firsts.push_back(r);
    }
    std::stable_sort(firsts.begin(), firsts.end(), [&](int a, int b) {
        return rows.value(a, QStringLiteral("nnumdocume")).toInt() < rows.value(b, QStringLiteral("nnumdocume")).toInt();
    });
    return firsts;
}

// Twelve heading lines, eight ledger lines or their filler, two for the totals, three blanks, two
// for the signatures and three closing blanks make the 30.
QStringList voucherLines(const Cursor& rows, int first, const VoucherTexts& texts) {
    QStringList out;
    const QString two = blanks(2);
    const QString total = rows.value(first, QStringLiteral("total")).toDecimal().rounded(2).toGroupedString(2);
    const QDate created = rows.value(first, QStringLiteral("dfechacrea")).toDate();
    out << QStringLiteral("$CON$") + two + bold(texts.company.trimmed());
    out << two + bold(texts.caption);
    out << two + bold(two + QStringLiteral("Cuenta Bancaria:") + S(rows, first, "cctabancar") + two + u'/' + two + S(rows, first, "cnombbanca"));
    out << two + bold(two + QStringLiteral("Nombre Beneficiario: ") + filled(S(rows, first, "cbenefbanc"), 70) + QStringLiteral("Monto:")
                      + blanks(4) + total);
    out << two + bold(two + QStringLiteral("Fecha de Creación: ") + filled(created.toString(QStringLiteral("dd/MM/yyyy")), 72)
                      + QStringLiteral("Asiento Afectado:") + blanks(4) + S(rows, first, "ctipasient") + u'-' + S(rows, first, "cnumasient"));
    out << two + bold(two + QStringLiteral("Numero de Documento: ")
                      + filled(S(rows, first, "ctipodocum") + QStringLiteral(" - ") + QString::number(rows.value(first, QStringLiteral("nnumdocume")).toInt()), 70)
                      + QStringLiteral("Estado:") + blanks(4) + statusWord(S(rows, first, "cstatusmov")));
    const QString description = S(rows, first, "cdescripc1");
    // Piece 3 covers characters 110 to 164. Past the end of the text mid() gives nothing, so a
    // short description still takes three lines; text beyond 330 characters is not printed.
    auto piece = [&](int n) { return description.mid(55 * (n - 1), 55); };
    out << two + bold(QStringLiteral("Descripción: ") + piece(1) + u' ' + piece(2));
    out << two + bold(u' ' + piece(3) + u' ' + piece(4));
    out << two + bold(u' ' + piece(5) + u' ' + piece(6));
    const QString rule = two + QString(113, u'_');
    out << rule;
    out << two + bold(blanks(4) + QStringLiteral("Cuenta Contable ") + blanks(7) + QStringLiteral("Descripcion de la Cuenta") + blanks(24)
                      + QStringLiteral("Debito") + blanks(21) + QStringLiteral("Credito"));
    out << rule;
    Decimal debits, credits;
    int printed = 0;
    for (int r = first; r < rows.rowCount(); ++r) {
        if (!sameDocument(rows, first, r)) continue;
        // The totals add the amounts as rounded for print: three lines of 0.334 show 0.33 each and
        // total 0.99, not 1.00. The sum comes before the line limit, so a ninth line is not listed
        // but is counted.
        const Decimal value = rows.value(r, QStringLiteral("nmontomovi")).toDecimal();
        const bool debit = S(rows, r, "ctipomovim") == u"DB";
        (debit ? debits : credits) += value.rounded(2);
        if (printed == kVoucherLedgerLines) continue;
        ++printed;
        out << two + bold(blanks(4) + S(rows, r, "ccuentacon") + blanks(14) + filled(S(rows, r, "cdescripci"), 40)
                          + amount(debit ? value : Decimal()) + blanks(13) + amount(debit ? Decimal() : value));
    }
    out << QString();
    out << blanks(60) + bold(QStringLiteral("Total: ") + blanks(7) + amount(debits) + blanks(13) + amount(credits));
    // With three ledger lines, five blanks follow the total: it moves up while the signatures keep
    // their place.
    for (int i = printed; i < kVoucherLedgerLines; ++i) out << QString();
    out << QString() << QString() << QString();
    out << texts.userName + u' ' + QString(25, u'_') + blanks(4) + QString(25, u'_') + blanks(4) + QString(25, u'_');
    out << blanks(4) + bold(QStringLiteral("Preparado por:") + blanks(30) + QStringLiteral("Revisado por:") + blanks(15)
                            + QStringLiteral("Autorizado por:") + blanks(14) + QStringLiteral("Recibe Conforme:"));
    out << QString() << QString() << QString();
    return out;
}

// No page break is written between vouchers, since two of them fill the 60 lines. Without rows the
// job still holds $COFF$ and the form feed.
void writeVouchers(const Cursor& rows, const VoucherTexts& texts, cDOSPrint* job) {
    job->paperlenght = 60;
    job->startconfstring = QByteArray("\x1b\x43\x42", 3);
    job->leftmargin = 0;
    job->topmargin = 0;
    job->bottommargin = 0;
    job->clear();
    for (int first : voucherDocuments(rows))
        for (const QString& line : voucherLines(rows, first, texts)) job->writeln(line);
    job->writeln(QStringLiteral("$COFF$"));
    job->eject();
}

}  // namespace bankreport
