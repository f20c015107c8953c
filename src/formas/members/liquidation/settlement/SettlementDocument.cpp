/*
 * Builds and prints the one-row settlement document. met_finiquito asks curFiniquito for the row,
 * which reads the member and the company, shapes the texts with the free helpers and cuts them to
 * the layout's widths, and then passes the row to a report object. A failed read goes through
 * failed, which logs, shows the message and ends the run before a report is created.
 */
#include "SettlementDocument.h"

#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <array>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kScreen = QStringLiteral("asfpliqaso");
const QString kTitle = QStringLiteral("Mensaje del sistema");

// The layout's lines: the company's name in 23 characters, the spelled number in 38
// (whole up to 40).
constexpr int kNameLine = 23;
// The threshold is wider than the cut: 40 characters stay on one line, while 41 are split into 38
// and 3.
constexpr int kWordsWhole = 40;
constexpr int kWordsLine = 38;
constexpr int kHeading = 100;

}  // namespace

// An invalid date has month 0 and so gets an empty word instead of an index outside the table.
QString met_mes(int month) {
    static const std::array<const char*, 12> words = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(words[size_t(month - 1)]) : QString();
}

QString met_traenumero(QChar c) {
    static const std::array<const char*, 10> words = {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
    // isDigit also accepts digits of other scripts, whose codes would index far past the ten
    // words; the limit of 128 sends them to "cero".
    const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0' : 0;
    return QString::fromLatin1(words[size_t(digit)]);
}

// The result starts with a blank unless the text begins with "-": "3-10" becomes " tres- uno
// cero". Inner blanks and letters are spelled "cero" as well.
QString met_numeroletra(const QString& text) {
    QString out;
    for (const QChar c : text.trimmed()) {
        if (c == u'-') out += c;
        else out += u' ' + met_traenumero(c);
    }
    return out;
}

// A blank is dropped when the character before it in the trimmed source is also a blank, so the
// first of each run survives: "Ana   Mora" becomes "Ana Mora".
QString met_quitaespacios(const QString& text) {
    const QString trimmed = text.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i)
        if (trimmed[i] != u' ' || i == 0 || trimmed[i - 1] != u' ') out += trimmed[i];
    return out;
}

// Answers false in every case, so that a caller can log, show the message and leave in a single
// return. The engine's text goes on a second line when there is one.
bool SettlementDocument::failed(const QString& text) {
    errorlog::recordLast(kScreen, m_conn);
    const QString engine = m_conn.lastError();
    m_questions.refuse(engine.isEmpty() ? text : text + u'\n' + engine, kTitle, Dialogs::Icon::Stop);
    return false;
}

// Writes to out just before answering true; after a failure the caller's cursor is unchanged.
bool SettlementDocument::curFiniquito(const QString& member, Cursor* out) {
    Cursor who;
    if (!m_conn.exec(s("SELECT cnombreaso, ccedulasoc, cidasociad FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}, &who) ||
        who.isEmpty())
        return failed(s("Se produjo una inconsistencia al generar la informacion del documento de finiquito"));
    Cursor company;
    if (!m_conn.exec(s("SELECT cnombrecom, cdireccion, ccedjurid FROM gecompania"), {}, &company))
        return failed(s("Se produjo una inconsistencia al querer cargar los datos de la Compañía"));
    // A missing company row is tolerated, unlike a missing member: the company fields are then
    // blank and the document is still built.
    auto companyText = [&](int column) { return company.isEmpty() ? QString() : company.value(0, column).toString(); };

    const QString name = companyText(0).trimmed().toUpper();
    const QString words = met_numeroletra(companyText(2));
    const bool cutWords = words.size() > kWordsWhole;
    const QString memberName = met_quitaespacios(who.value(0, 0).toString());
    const QString id = who.value(0, 2).toString();
    const QString day = QStringLiteral("%1").arg(m_today.day(), 2, 10, QLatin1Char('0'));
    const QString month = met_mes(m_today.month());
    // The cut applies to the whole sentence. Its fixed words take 34 characters, so a name and id
    // of more than 66 together lose the end of " mayor".
    const QString heading = (memberName + s(" cédula de identidad número ") + id.trimmed() + s(" mayor")).left(kHeading);

    Cursor c({s("cnombreaso"), s("ccedulasoc"), s("cidasociad"), s("dia"), s("mes"), s("anno"), s("empresa"), s("empres2"),
              s("direcci"), s("juridic"), s("juridi2"), s("encabez"), s("fechemi")});
    // The values must follow the column order declared above. A company name of 23 characters or
    // fewer leaves the second name column empty.
    c.append({memberName, who.value(0, 1).toString(), id, day, month, m_today.year(), name.left(kNameLine), name.mid(kNameLine),
              companyText(1).trimmed(), cutWords ? words.left(kWordsLine) : words, cutWords ? words.mid(kWordsLine) : QString(),
              heading, s(" a ") + day + s(" días del mes de ") + month + s(" del ") + QString::number(m_today.year())});
    *out = std::move(c);
    return true;
}

bool SettlementDocument::met_finiquito(const QString& member) {
    Cursor row;
    if (!curFiniquito(member, &row)) return false;
    // The document's own report object: the voucher's is not touched.
    std::unique_ptr<Prints_Reportes> report = Prints_Reportes::create(s("asreliqfin"), kScreen, s("S"), row);
    // Without a report object nothing is shown, yet the answer is still true; what showReport or
    // show returns is not passed on either.
    if (report) {
        if (showReport) showReport(*report);
        else report->show();
    }
    return true;
}

}  // namespace members::liquidation
