/*
 * Turns the field codes of a cheque layout into text. get_campo looks the code up in a table built
 * on first use and runs the entry with the cheque and the settings; a code without an entry gives
 * an empty text. The entries share the helpers below for dates, figures, padding and the
 * description. Client codes and settings choose wording and width, and where several tests follow
 * each other the first match wins, so their order matters.
 */
#include "ChequeFields.h"

#include "services/AmountInWords.h"
#include "services/Helpers.h"

#include <functional>
#include <map>

namespace cheques {

namespace {

bool client(const FieldSettings& s, std::initializer_list<const char*> codes) { return s.installation.isClient(codes); }

// Field 02: the date in words by the installation.
QString dateInWords(const ChequeData& c, const FieldSettings& s) {
    const QString day = dayOf(c.date), month = monthNameOf(c.date), year = yearOf(c.date);
    if (client(s, {"0154"})) {
        const int m = c.date.month();
        // September gives two blanks and "09", October three blanks and "10".
        const QString number = m < 10 ? QStringLiteral("  0") + QString::number(m) : QStringLiteral("   ") + QString::number(m);
        return QStringLiteral("MANAGUA    ") + day + QStringLiteral("  ") + number + QStringLiteral("    ") + year;
    }
    if (client(s, {"0309"})) return day + QStringLiteral(" de ") + month + QString(25, u' ') + year;
    // Comes before the negotiable test, so with both settings on the short date is still printed
    // here.
    if (s.shortDate) return day + QStringLiteral(" de ") + month + u' ' + year;
    if (s.negotiable) return QString();   // field 31 carries the date
    const QString words = day + QStringLiteral(" de ") + month + QStringLiteral(" del ") + year;
    if (client(s, {"0340"})) return QStringLiteral("Choluteca, ") + words;
    if (client(s, {"0502"})) return QStringLiteral("S.S.") + words;
    return words;
}

// Field 04: the amount in figures by the installation.
QString amountInFigures(const ChequeData& c, const FieldSettings& s) {
    const QString f = figure(c.nmontomovi);
    // A negative fill counts as none.
    const QString fill(qMax(0, s.fill), u'*');
    // Always at least 14 characters: a figure of 8 gets five asterisks before it and one after.
    if (client(s, {"0385"})) return padLeft(f, 13, u'*') + u'*';
    if (client(s, {"0015"})) return padRight(f, 26, u'*') + fill;
    // With the usual width of 14, a figure of 8 characters gets six asterisks before it, then the
    // fill.
    return padLeft(f, figureWidth(s), u'*') + fill;
}

// Field 05: the amount in words between asterisks; client 0015 fills the line.
QString amountInWords(const ChequeData& c, const FieldSettings& s, bool condensed) {
    const QString fill(qMax(0, s.fill), u'*');
    QString text = (QStringLiteral("***") + fnccar_curtolet(c.nmontomovi) + fill).toUpper();
    const int width = condensed ? 134 : 82;
    // The length tested already includes the first fill. Not condensed and with a fill of 3, a
    // short text is padded to 82 and three more asterisks make 85; a text of 82 or more stays as
    // it is.
    if (client(s, {"0015"}) && text.size() < width) text = padRight(text, width, u'*') + fill;
    return text;
}

// Fields 18 to 25: twenty characters of the description each.
QString descriptionSlice(const ChequeData& c, int piece) { return description(c).mid(piece * 20, 20); }

using Field = std::function<QString(const ChequeData&, const FieldSettings&, bool condensed)>;

// Built once and shared by all calls, so an entry must take what varies from its arguments and
// keep nothing of a cheque. The detail and description block codes, 06 to 10, are left out because
// the composer writes them.
const std::map<QString, Field>& fields() {
    static const std::map<QString, Field> table = [] {
        std::map<QString, Field> t;
        t[QStringLiteral("01")] = [](const ChequeData& c, const FieldSettings&, bool) { return QString::number(c.nnumdocume); };
        t[QStringLiteral("02")] = [](const ChequeData& c, const FieldSettings& s, bool) { return dateInWords(c, s); };
        t[QStringLiteral("03")] = [](const ChequeData& c, const FieldSettings& s, bool) {
            // A fixed 51 characters, padded or cut, whatever the negotiable setting says.
            if (client(s, {"0385"})) return padRight(beneficiary(c), 51, u' ').left(51);
            // With the negotiable setting the name moves to field 30; field 12 prints the
            // beneficiary in both cases.
            return s.negotiable ? QString() : beneficiary(c);
        };
        t[QStringLiteral("04")] = [](const ChequeData& c, const FieldSettings& s, bool) { return amountInFigures(c, s); };
        t[QStringLiteral("05")] = [](const ChequeData& c, const FieldSettings& s, bool condensed) { return amountInWords(c, s, condensed); };
        t[QStringLiteral("11")] = [](const ChequeData& c, const FieldSettings& s, bool) {
            return client(s, {"0027"}) ? c.cusuariosi.trimmed() : s.user.trimmed();
        };
        t[QStringLiteral("12")] = [](const ChequeData& c, const FieldSettings&, bool) { return beneficiary(c); };
        t[QStringLiteral("13")] = [](const ChequeData& c, const FieldSettings&, bool) { return c.date.toString(QStringLiteral("dd/MM/yyyy")); };
        // Copies the entry of 01, so it must follow that assignment; earlier it would copy an
        // empty function, and calling it would throw.
        t[QStringLiteral("14")] = t[QStringLiteral("01")];
        t[QStringLiteral("15")] = [](const ChequeData&, const FieldSettings&, bool) { return QStringLiteral("Hecho por:"); };
        t[QStringLiteral("16")] = [](const ChequeData&, const FieldSettings&, bool) { return QStringLiteral("Revisado por:"); };
        t[QStringLiteral("17")] = [](const ChequeData&, const FieldSettings&, bool) { return QStringLiteral("Recibido por:"); };
        // piece is captured by value because the loop is long over when the entry runs. Piece 3
        // becomes code 21 and takes characters 60 to 79; a slice past the end of the description
        // is empty. The eight together cover 160 characters.
        for (int piece = 0; piece < 8; ++piece)
            t[QString::number(18 + piece)] = [piece](const ChequeData& c, const FieldSettings&, bool) { return descriptionSlice(c, piece); };
        t[QStringLiteral("26")] = [](const ChequeData&, const FieldSettings&, bool) { return QStringLiteral("Aprobado por:"); };
        t[QStringLiteral("29")] = [](const ChequeData& c, const FieldSettings& s, bool) {
            // Needs both the setting and the cheque's own "S"; otherwise the field is blank.
            return s.negotiable && c.cesnegocia.trimmed() == u"S" ? QStringLiteral("NO NEGOCIABLE") : QString();
        };
        t[QStringLiteral("30")] = [](const ChequeData& c, const FieldSettings& s, bool) {
            if (!s.negotiable) return QString();
            // A cheque with a member prints the member's name from the settings, one without
            // prints the beneficiary written on it.
            return c.cidasociad.trimmed().isEmpty() ? beneficiary(c) : singleBlanks(s.memberName);
        };
        t[QStringLiteral("31")] = [](const ChequeData& c, const FieldSettings& s, bool) {
            if (!s.negotiable) return QString();
            QString month = monthNameOf(c.date);
            // Changes the spelling for this field only; field 02 prints the month as monthNameOf
            // gives it.
            if (month == u"Setiembre") month = QStringLiteral("Septiembre");
            return QStringLiteral("GUATEMALA, ") + dayOf(c.date) + QStringLiteral(" de ") + month + QStringLiteral(" del ") + yearOf(c.date);
        };
        return t;
    }();
    return table;
}

}  // namespace

QString singleBlanks(const QString& text) {
    QString out = text;
    return out.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString beneficiary(const ChequeData& c) { return singleBlanks(c.cbenefbanc); }

QString description(const ChequeData& c) {
    // The joining blank is added even when one part is empty; the last trim removes it.
    QString d = c.cdescripc1.trimmed() + u' ' + c.cdescripc2.trimmed();
    // A line break (CR LF, CR or LF) would break the printed line.
    d.replace(QStringLiteral("\r\n"), QStringLiteral(". "));
    // CR LF has to be replaced before the single characters, or one break would give ". . "
    // instead of ". ".
    d.replace(u'\r', QStringLiteral(". "));
    d.replace(u'\n', QStringLiteral(". "));
    return d.trimmed();
}

// Always two digits: the 5th gives "05".
QString dayOf(const QDate& d) { return d.toString(QStringLiteral("dd")); }
QString monthNameOf(const QDate& d) { return fun_mesgener(d.month()).trimmed(); }
QString yearOf(const QDate& d) { return d.toString(QStringLiteral("yyyy")); }

QString figure(const Decimal& amount) { return amount.rounded(2).toGroupedString(2).trimmed(); }

// Pads but never cuts: a text at or over the width comes back whole, so a long amount keeps all
// its digits and widens the field.
QString padLeft(const QString& text, int width, QChar pad) { return text.size() >= width ? text : QString(width - text.size(), pad) + text; }
QString padRight(const QString& text, int width, QChar pad) { return text.size() >= width ? text : text + QString(width - text.size(), pad); }

// Shared by field 04 and the amounts of the detail block, so a change here moves both. Client 0087
// gets 16 only with bank "0001"; with another bank it has 14.
int figureWidth(const FieldSettings& s) {
    return client(s, {"0435"}) || (client(s, {"0087"}) && s.bankCode.trimmed() == u"0001") ? 16 : 14;
}

// The code is trimmed, so blanks around it in the layout do not matter. An unknown code prints
// nothing and raises no error.
QString get_campo(const QString& code, bool condensed, const ChequeData& cheque, const FieldSettings& s) {
    const auto it = fields().find(code.trimmed());
    return it == fields().end() ? QString() : it->second(cheque, s, condensed);
}

}  // namespace cheques
