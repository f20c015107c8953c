/*
 * Builds a member's statement as lines of text with inline print codes and sends it to a character
 * printer. printCharacterStatement picks a format, sets up a printer object, lets the format's
 * writer fill it, then ejects and prints; a writer that finds no lines returns false before
 * writing, which stops the job. SharedCharacterJob works differently: one printer object lives
 * through the run, collects a block per member and goes out in finish(), so the append() calls
 * must come first.
 */
#include "CharacterStatements.h"

#include "CharacterLines.h"
#include "clases/print/Printers.h"

#include "core/Text.h"
#include "services/GlobalState.h"

#include <algorithm>

namespace statements {

using namespace charlines;

void configureCharacterPrinter(cDOSPrint& p, CharacterFormat format) {
    // ESC C takes the page length as one raw byte, so start(33) appends the byte 33 and not the
    // digits "33". The literal is split after \x1B because the hex escape would otherwise take the
    // C as a further digit.
    const auto start = [](char lines) { return QByteArray("\x1B" "C") + lines; };
    p.topmargin = p.bottommargin = 0;
    switch (format) {
    case CharacterFormat::Summary27:   // the page length is the object's own
        p.startconfstring = start(33);
        p.leftmargin = 4;
        break;
    case CharacterFormat::Voucher42:
        p.paperlenght = 68;
        p.startconfstring = start(33);
        p.leftmargin = 4;
        break;
    case CharacterFormat::Brunelt0274:
        p.paperlenght = 33;
        p.startconfstring = start(33);
        p.leftmargin = 0;
        break;
    case CharacterFormat::Pindrax0257:
        p.paperlenght = 60;
        p.startconfstring = start(66);
        p.leftmargin = 0;
        break;
    }
}

CharacterStatement characterStatementOf(const MemberStatement& member, const Cursor& lines) {
    return {member.datos_0158, lines, member.vlcc_dfechaesta, member.vpbc_comenta, globals().vpbc_nomempresa,
            globals().vpbdfechahoy};
}

// Products are the D lines and debts the lines of other kinds. Both pass through distinctRows and
// groupsOf, and the totals add up the same rows that print, so a repeated line counts once.
bool met_resumido2_caracter(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    p.writeln(s("$CON$    $BON$") + m.company.trimmed() + s("$BOFF$") + blanks(41));
    p.writeln(heading(s("*** Estado de Cuenta ***")));
    p.writeln(heading(s("*** Consolidado al ") + dmy(m.statementDate) + s(" ***")));
    p.writeln(heading(s("Cedula: ") + leftAligned(member.raw("ccedulasoc"), kIdWidth)));
    p.writeln(heading(s("Nombre: ") + member.text("cnombreaso")));
    p.writeln(heading(s("Institucion: ") + leftAligned(member.raw("cnombinsti"), kEmployerWidth)));
    p.writeln(heading(s("Departamento: ") + leftAligned(member.raw("cnombdivis"), kDivisionWidth)));
    p.writeln();
    p.writeln(title(s("Productos")));
    p.writeln();
    Decimal products;
    for (const Group& g : groupsOf(m.lines, distinctRows(m.lines, [](const RowValues& v) { return isType(v, "D"); }))) {
        const QString description = text::leftCharacters(g.description, 18).trimmed();
        // The description has at most 18 characters, so 19 minus its length leaves at least one
        // blank: "AHORRO" gets 13, and PRINCIPAL starts at the same column for codes of equal
        // length.
        p.writeln(row(g.code.trimmed() + blanks(2) + description + blanks(19 - len(description)) + s("PRINCIPAL")));
        for (int r : g.rows) {
            const RowValues v(m.lines, r);
            const QString d = firstOf(v, "descripci", 20, true);
            const Decimal amount = v.number("principal") + v.number("intere");
            products += amount;
            p.writeln(row(d + blanks(20 - len(d)) + amount14(amount)));
        }
        p.writeln();
    }
    p.writeln(total(blanks(2) + s(" Total Productos: ") + blanks(1) + amount14(products)));
    p.writeln();
    p.writeln(title(s("Deudas")));
    p.writeln();
    std::vector<Group> debts = groupsOf(m.lines, distinctRows(m.lines, [](const RowValues& v) { return !isType(v, "D"); }));
    // Debt groups go by type code, and the stable sort keeps the first-line order within a type:
    // groups of types P, K, P print as K, P, P, the two P groups in their earlier order.
    std::stable_sort(debts.begin(), debts.end(), [](const Group& a, const Group& b) { return a.type < b.type; });
    Decimal owed;
    for (const Group& g : debts) {
        const QString description = text::leftCharacters(g.description, 18);
        p.writeln(row(g.code + blanks(2) + description + blanks(23 - len(description)) +
                      (g.type == QLatin1String("P") ? s("SALDO ACT") : s("PRINCIPAL"))));
        for (int r : g.rows) {
            const RowValues v(m.lines, r);
            const QString d = firstOf(v, "descripci", 22, false);
            // For a P line the amount is saldo alone: with principal 900, intere 50 and saldo 700
            // it prints 700, where a K line with the same values prints 950.
            const Decimal amount = isType(v, "P") ? v.number("saldo") : v.number("principal") + v.number("intere");
            owed += amount;
            p.writeln(row(d + blanks(21 - len(d)) + amount14(amount)));
        }
        p.writeln();
    }
    p.writeln(total(blanks(2) + s(" Total Deudas:    ") + blanks(1) + amount14(owed)));
    if (!m.comment.isEmpty()) {
        p.writeln();
        commentLines(p, m.comment, 2);
    }
    p.writeln(s("$COFF$"));
    return true;
}

// Prints the kinds D, K, P and Q as four sections, in the stored order of the lines. A kind
// without lines still gets its heading.
bool met_voucher55(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    const QString name = member.raw("cnombreaso");
    // The name is cut by position, characters 0 to 11, 12 to 23 and 24 to 41, so it is read raw:
    // stripping leading blanks first would shift the cuts. Trimming each piece afterwards drops
    // the padding between them.
    const auto piece = [&](int from, int n) { return text::midCharacters(name, from, n).trimmed(); };
    p.writeln(s("$CON$") + blanks(5) + s("$BON$***") + m.company.trimmed() + s("***$BOFF$") + blanks(41));
    p.writeln(heading(s("*** Estado de Cuenta ***")));
    p.writeln(heading(s("*** Consolidado al ") + dmy(m.statementDate) + s(" ***")));
    p.writeln(heading(s(" Cedula: ") + leftAligned(member.raw("ccedulasoc"), kIdWidth)));
    p.writeln(heading(s(" Nombre: ") + piece(0, 12) + u' ' + piece(12, 12) + u' ' + piece(24, 18)));
    p.writeln(heading(s(" Institucion: ") + leftAligned(member.raw("cnombinsti"), kEmployerWidth)));
    p.writeln();
    // One section: its rows of one line type, padded to `pad`, with the amount of each.
    const auto section = [&](const char* type, int pad, const std::function<Decimal(const RowValues&)>& amountOf) {
        // The call itself writes the rows, so the place of a section() call fixes their place on
        // the paper. Both pads, 20 and 21, are at least the 20 characters a description can have,
        // which keeps the blank count from going negative.
        Decimal sum;
        for (int r = 0; r < m.lines.rowCount(); ++r) {
            const RowValues v(m.lines, r);
            if (!isType(v, type)) continue;
            const QString d = firstOf(v, "descripci", 20, false);
            sum += amountOf(v);
            p.writeln(row(d + blanks(pad - len(d)) + amount14(amountOf(v))));
        }
        return sum;
    };
    p.writeln(row(blanks(6) + s("PRODUCTOS") + blanks(10) + s("PRINCIPAL")));
    const Decimal products = section("D", 20, [](const RowValues& v) { return v.number("principal"); });
    p.writeln();
    p.writeln(total(blanks(1) + s(" Total Productos: ") + blanks(1) + amount14(products)));
    p.writeln();
    p.writeln(row(blanks(6) + s("LINEA") + blanks(16) + s("PRINCIPAL")));
    section("K", 21, [](const RowValues& v) { return v.number("amortiza"); });
    p.writeln();
    p.writeln();
    p.writeln(row(blanks(6) + s("   CREDITOS") + blanks(12) + s("SALDO")));
    const Decimal credits = section("P", 21, [](const RowValues& v) { return v.number("saldo"); });
    p.writeln();
    p.writeln(total(blanks(2) + s(" Total Deudas:    ") + blanks(1) + amount14(credits)));
    p.writeln();
    p.writeln();
    p.writeln(title(s(" PENSIONES")));
    p.writeln();
    QString pensionGroup;   // the group code of the first pension line
    for (int r = 0; r < m.lines.rowCount(); ++r)
        if (isType(RowValues(m.lines, r), "Q")) {
            pensionGroup = RowValues(m.lines, r).raw("grupo");
            break;
        }
    // Without a Q line the group code is empty and the heading starts with its blanks.
    p.writeln(row(pensionGroup + blanks(2) + s("       DISPONIBLES") + blanks(11) + s("SALDO")));
    const Decimal pensions = section("Q", 21, [](const RowValues& v) { return v.number("principal") + v.number("intere"); });
    p.writeln();
    p.writeln(total(s("  Total UVK Pensiones: ") + amount14(pensions)));
    p.writeln();
    if (!m.comment.isEmpty()) commentLines(p, m.comment, 4);
    p.writeln(s("$COFF$"));
    return true;
}

RouteOutcome printCharacterStatement(int printer, const CharacterStatement& m, const QString& printerName) {
    // A number other than 1 or 2 selects client 0274's format. Pindrax0257 is not reachable here,
    // since its members share one job.
    const CharacterFormat format = printer == 1   ? CharacterFormat::Summary27
                                   : printer == 2 ? CharacterFormat::Voucher42
                                                  : CharacterFormat::Brunelt0274;
    cDOSPrint p;
    configureCharacterPrinter(p, format);
    p.clear();
    const bool written = format == CharacterFormat::Summary27   ? met_resumido2_caracter(p, m)
                         : format == CharacterFormat::Voucher42 ? met_voucher55(p, m)
                                                                : caracterbrunelt(p, m);
    // Leaving before eject() keeps an empty page from being sent. The outcome is the same as after
    // a successful print, so the caller cannot tell the two apart.
    if (!written) return {};   // no lines: nothing printed, the message shown
    p.eject();
    QString why;
    const QString document = QStringLiteral("EC_") + RowValues(m.datos, 0).text("cidasociad");
    if (!printers::printCharacters(p, printerName, document, &why)) return {false, why};
    return {};
}

SharedCharacterJob::SharedCharacterJob() {
    configureCharacterPrinter(m_job, CharacterFormat::Pindrax0257);
    m_job.clear();
}

// To be called once, after the last append(): it adds the closing line and the eject to the
// collected job and does not clear that job itself.
bool SharedCharacterJob::finish(const QString& printerName) {
    m_job.writeln(QStringLiteral("$COFF$"));
    m_job.eject();
    m_lastError.clear();
    return printers::printCharacters(m_job, printerName, QStringLiteral("Estados de cuenta"), &m_lastError);
}

}  // namespace statements
