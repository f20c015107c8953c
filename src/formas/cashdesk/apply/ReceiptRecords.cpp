/*
 * Turns a captured receipt into rows for its header, its lines and its forms of payment, and works
 * out how the receipt moves the desk's balance. Each row builder is paired with a column list, and
 * values are matched to columns by position alone, so a change to one needs the same change in the
 * other. The entry number, entry type, receipt number and time come in through ReceiptKeys, so
 * they must be settled before the rows are built. Nothing here reads or writes the database.
 */
#include "ReceiptRecords.h"

#include "core/Text.h"

namespace cashdesk::apply {

using window::MovementKind;

// Line breaks, braces and "@" become blanks while both kinds of quote are deleted, so the text can
// get shorter but never longer: {a}'b becomes " a b". headerRow counts on that for its column
// widths.
QString met_elimchar(const QString& text) {
    QString s = text;
    for (const QChar ch : {QChar(u'\r'), QChar(u'\n'), QChar(u'{'), QChar(u'@')}) s.replace(ch, u' ');
    s.remove(u'\'');
    s.remove(u'"');
    s.replace(u'}', u' ');
    return s;
}

namespace {

QString movementLetter(MovementKind kind) {
    switch (kind) {
    case MovementKind::Deposit: return QStringLiteral("D");
    case MovementKind::Withdrawal: return QStringLiteral("R");
    case MovementKind::Exchange: return QStringLiteral("C");
    }
    return {};
}

// Amounts pass through here on their way into a row, so they are stored with two decimals.
Value money(const Decimal& d) { return d.rounded(2); }

// The width of each of the receipt's two observation columns (cobserva01, cobserva02).
constexpr qsizetype kRemarksWidth = 250;

}  // namespace

// The optional dfechatran goes before capplykey, not at the end. The flag must have the same value
// here and in headerRow, or the last values shift by one column.
QStringList headerColumns(bool withTransactionDate) {
    QStringList c = {QStringLiteral("cnumrecibo"), QStringLiteral("cidasociad"), QStringLiteral("ccodusuaca"),
                     QStringLiteral("cegreingre"), QStringLiteral("dfechacrea"), QStringLiteral("cdptousua"),
                     QStringLiteral("ccompania"),  QStringLiteral("csubcompa"),  QStringLiteral("ccodigocaj"),
                     QStringLiteral("nmontotota"), QStringLiteral("cstatustra"), QStringLiteral("cobserva01"),
                     QStringLiteral("cobserva02"), QStringLiteral("ctipasient"), QStringLiteral("cnumasient"),
                     QStringLiteral("ccodmoneda"), QStringLiteral("ccedulaaut"), QStringLiteral("cnombrecli"),
                     QStringLiteral("cmonecanje")};
    if (withTransactionDate) c << QStringLiteral("dfechatran");
    c << QStringLiteral("capplykey");
    return c;
}

Params headerRow(const ApplyDesk& desk, const ReceiptHeader& header, MovementKind kind, const Decimal& total,
                 const ReceiptKeys& keys, bool withTransactionDate) {
    // Two columns of 250 characters: the first 250, then the next ones cut to the second
    // column, so a longer text is kept as far as the columns go on both engines.
    const QString remarks = header.observaciones.trimmed();
    // Cut first and cleaned afterwards: since cleaning never lengthens the text, it still fits the
    // column. The second part therefore starts at character 250 of the trimmed remarks, however
    // many quotes were deleted from the first.
    const QString first = met_elimchar(text::leftCharacters(remarks, kRemarksWidth).trimmed());
    // Here the order is reversed, cleaning before the cut, so room freed by deleted quotes is
    // filled with later text. Remarks of 260 characters put the last 10 here; with 250 or fewer
    // the column gets ". ".
    const QString second = text::characterCount(remarks) > kRemarksWidth
                               ? text::leftCharacters(met_elimchar(text::midCharacters(remarks, kRemarksWidth).trimmed()),
                                                      kRemarksWidth)
                               : QStringLiteral(". ");
    // The authorising identity (ccedulaaut) is stored for withdrawals only; other movements leave
    // it empty.
    Params p = {keys.numerorecibo,
                header.cidasociad.trimmed(),
                desk.codcajero,
                movementLetter(kind),
                keys.fecha_hora,
                QString(),
                QString(),
                QString(),
                desk.codcaja,
                money(total),
                QStringLiteral("I"),
                first,
                second,
                keys.tipo_asiento,
                keys.asiento,
                desk.currency.trimmed(),
                kind == MovementKind::Withdrawal ? header.ccedulaaut.trimmed() : QString(),
                header.cnombre.trimmed(),
                QString()};
    // The chosen day is joined to the receipt's own clock time. Without a chosen day the column
    // repeats fecha_hora, so it is filled whenever it is present.
    if (withTransactionDate)
        p.push_back(header.transactionDate ? QDateTime(*header.transactionDate, keys.fecha_hora.time()) : keys.fecha_hora);
    p.push_back(keys.applyKey);
    return p;
}

// Thirty-five columns in the order lineRow returns its values.
const QStringList& lineColumns() {
    static const QStringList c = {
        QStringLiteral("cnumrecibo"), QStringLiteral("ccodigocaj"), QStringLiteral("corigenmov"), QStringLiteral("ccodconcep"),
        QStringLiteral("cconstrans"), QStringLiteral("nmontotran"), QStringLiteral("ccodigolin"), QStringLiteral("ccoddeducc"),
        QStringLiteral("cnumdeducc"), QStringLiteral("cnumoperac"), QStringLiteral("ccodtipabo"), QStringLiteral("ccuentacon"),
        QStringLiteral("ctipotrans"), QStringLiteral("cnumasient"), QStringLiteral("cmovianula"), QStringLiteral("nsaldoactu"),
        QStringLiteral("namorprinc"), QStringLiteral("ninteresco"), QStringLiteral("ninteresmo"), QStringLiteral("nnumecuota"),
        QStringLiteral("nmontotros"), QStringLiteral("nmonpoliza"), QStringLiteral("nsaldinter"), QStringLiteral("ncomisinte"),
        QStringLiteral("ctipasient"), QStringLiteral("nnumconsec"), QStringLiteral("ccodmoneda"), QStringLiteral("cdocuextra"),
        QStringLiteral("ncuotadmin"), QStringLiteral("nconstrans"), QStringLiteral("carregload"), QStringLiteral("cidfiadore"),
        QStringLiteral("ccodcentro"), QStringLiteral("cconcgasto"), QStringLiteral("ninterevol"),
    };
    return c;
}

// Kind 3 has no case of its own: it reaches "EX" through the default, as does any number other
// than 1, 2 and 4.
QString lineKindCode(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("CR");
    case 2: return QStringLiteral("PR");
    case 4: return QStringLiteral("CE");
    default: return QStringLiteral("EX");
    }
}

// The kind decides where the line's product code and document go. A loan (1) fills ccodigolin and
// cnumoperac, a product (2) fills ccoddeducc and cnumdeducc, and an extraordinary line (3) puts
// its document in cdocuextra. The columns of the other kinds are stored empty.
Params lineRow(const ApplyDesk& desk, const window::TransactionLine& l, int kind, const ReceiptKeys& keys,
               qint64 consecutive, const std::optional<LoanLineFigures>& loanFigures) {
    const bool loan = kind == 1, product = kind == 2, extraordinary = kind == 3;
    // Figures passed by the caller replace the captured balance and principal only on a loan line.
    // For other kinds they are ignored, and a loan without them keeps what was captured.
    const LoanLineFigures figures = loan && loanFigures ? *loanFigures : LoanLineFigures{l.nsaldoactu, l.amortizaci};
    return {keys.numerorecibo,
            desk.codcaja.trimmed(),
            QString(),
            l.ccodconcep.trimmed(),
            QString(),
            money(l.nmontotran),
            loan ? l.cproductos : QString(),
            product ? l.cproductos : QString(),
            product ? l.cdocumento : QString(),
            loan ? l.cdocumento.trimmed() : QString(),
            l.ccodtipabo.trimmed(),
            l.ccuentacon.trimmed(),
            lineKindCode(kind),
            keys.asiento,
            QStringLiteral("N"),
            money(figures.nsaldoactu),
            money(figures.namorprinc),
            money(l.intereses + l.intcorrmor),
            money(l.moratorios),
            l.nnumcuotas,
            money(l.cargos),
            money(l.poliza),
            money(l.nsaldinter),
            money(Decimal(0)),
            keys.tipo_asiento.trimmed(),
            consecutive,
            desk.currency,
            extraordinary ? l.cdocumento : QString(),
            money(l.admision.value_or(Decimal(0))),
            l.nconstrans,
            l.carregload,
            l.cidfiadore.value_or(QString()).trimmed(),
            l.ccodcentro,
            l.cconcgasto,
            money(l.ninterevol)};
}

const QStringList& paymentColumns() {
    static const QStringList c = {
        QStringLiteral("cnumrecibo"), QStringLiteral("ccodformpa"), QStringLiteral("ccodmoneda"), QStringLiteral("cdocumento"),
        QStringLiteral("cdescripci"), QStringLiteral("nmontoreci"), QStringLiteral("nmontoapli"), QStringLiteral("ccuentacon"),
        QStringLiteral("ccodibanca"), QStringLiteral("cstatusdoc"), QStringLiteral("cidasociad"), QStringLiteral("dfechadocu"),
        QStringLiteral("ccodtarjet"), QStringLiteral("ccodigocaj"),
    };
    return c;
}

// Received and applied amounts are both stored; their difference is the change on that form, which
// balanceChange uses. The card code is kept only for forms "03" and "04".
Params paymentRow(const ApplyDesk& desk, const ReceiptHeader& header, const window::PaymentLine& f,
                  const QString& numerorecibo) {
    const QString form = f.ccodformpa.trimmed();
    const bool card = form == u"03" || form == u"04";
    return {numerorecibo,
            form,
            f.ccodmoneda.trimmed(),
            f.cdocumento.trimmed(),
            f.cdescripci,
            money(f.nmontoreci),
            money(f.nmontoapli),
            QString(),
            f.ccodibanca.trimmed(),
            QStringLiteral("P"),
            header.cidasociad.trimmed(),
            f.dfechadocu,
            card ? f.ccodtarjet.value_or(QString()).trimmed() : QString(),
            desk.codcaja};
}

// Splits the receipt's effect into cash and documents. A withdrawal takes its total out of cash. A
// deposit without forms, or an exchange, returns the BalanceChange as constructed.
BalanceChange balanceChange(MovementKind kind, const std::vector<window::PaymentLine>& forms, const Decimal& total) {
    BalanceChange b;
    if (kind == MovementKind::Withdrawal) {
        b.cash = (-total).rounded(2);
    } else if (kind == MovementKind::Deposit && !forms.empty()) {
        Decimal applied, changeOnDocuments, documents;
        bool anyDocument = false;
        for (const auto& f : forms) {
            // Form "01" counts by what was applied, which already leaves out its own change.
            if (f.ccodformpa.trimmed() == u"01") {
                applied += f.nmontoapli;
            } else {
                anyDocument = true;
                // Change on a document is handed out in cash, so it lowers the cash part while the
                // document counts in full. A document of 50 with 30 applied, plus 10 applied in
                // form "01", gives cash 10 - 20 = -10 and documents 50: together 40, the amount
                // applied. The cash part can thus be negative on a deposit.
                changeOnDocuments += f.nmontoreci - f.nmontoapli;
                documents += f.nmontoreci;
            }
        }
        b.cash = (applied.rounded(2) - changeOnDocuments.rounded(2)).rounded(2);
        b.documents = anyDocument ? documents.rounded(2) : Decimal(0);
    }
    return b;
}

}  // namespace cashdesk::apply
