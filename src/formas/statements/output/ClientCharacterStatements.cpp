// Format 45 of two clients on the character printer: client 0274's half page
// ("Media Página Brunelt", one job per member) and client 0257's block of twenty lines
// ("Pindrax Especial", appended to the run's shared job).
#include "CharacterStatements.h"

#include "CharacterLines.h"

#include "core/Text.h"

namespace statements {

using namespace charlines;

// Prints the D lines as products and the P lines as credits, from a copy sorted by kind, group and
// operation because `m` is const; other kinds do not appear. The date in the heading is the
// session's working date, where the other writers use the statement date.
bool caracterbrunelt(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    Cursor lines = m.lines;
    lines.sort({s("tipo_a"), s("grupo"), s("operacion")});
    const QString name = member.raw("cnombreaso");
    // Characters 24 to 39 of the name are printed first, then 0 to 11 and 12 to 23. The raw value
    // keeps these cut positions in place, and rtrim removes the padding at the end of each piece.
    const auto piece = [&](int from, int n) { return text::rtrim(text::midCharacters(name, from, n)); };
    const QString nameAndId = piece(24, 16) + u' ' + piece(0, 12) + u' ' + piece(12, 12) + u'-' + member.text("cidasociad");
    p.writeln();
    p.writeln();
    p.writeln(blanks(65) + s("$BON$CONSOLIDADO AL ") + dmy(m.workingDate) + s("$BOFF$"));
    p.writeln(blanks(19) + s("$BON$") + leftAligned(nameAndId, 35) + blanks(25) + member.text("cnombdepto") + s("$BOFF$"));
    p.writeln();
    p.writeln();
    for (const bool products : {true, false}) {
        p.writeln(s("$CON$") + blanks(8) + s("$BON$") + (products ? s("Productos") : s("Creditos")) + s("$BOFF$$CON$"));
        // Bold is switched on here and again in each row, with no $BOFF$ until the totals line, so
        // that line has to stay the last of its table.
        p.writeln(s("$CON$") + blanks(5) + s("$BON$") +
                  (products ? s("Operacion") + blanks(8) + s("Productos") + blanks(29) + s("Saldo") + blanks(4) + s("Porce.") +
                                  blanks(6) + s("Interes") + blanks(6) + s("  Cuota Fija") + blanks(17) + s("Total")
                            : s("Operacion") + blanks(8) + s("Credito") + blanks(27) + s("Principal") + blanks(5) + s("Cuota") +
                                  blanks(6) + s("Tasa") + blanks(6) + s("Interes") + blanks(11) + s("Inicio") + blanks(9) +
                                  s("Saldo")));
        Decimal principal, interest, quota, balance;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const RowValues v(lines, r);
            if (!isType(v, products ? "D" : "P")) continue;
            principal += v.number("principal");
            interest += v.number("intere");
            quota += v.number("cuota");
            balance += v.number("saldo");
            // Print codes aside, the principal ends at column 65: 9 blanks, 10 for the operation,
            // 3 blanks, 30 for the description and 13 for the amount. The totals line gets there
            // with 5 + 7 + 40 + 13, so a width changed here must be changed there too.
            QString line = s("$CON$") + blanks(9) + s("$BON$") + leftAligned(v.raw("operacion"), 10) + blanks(3) +
                           leftAligned(v.raw("descripci"), 30) + plain(v.number("principal"), 13);
            if (products)
                line += plain(v.number("tasa"), 10) + plain(v.number("intere"), 13) + blanks(5) + plain(v.number("cuota"), 13) +
                        blanks(9) + plain(v.number("intere") + v.number("principal"), 13);
            else
                line += plain(v.number("cuota"), 10) + plain(v.number("tasa"), 10) + plain(v.number("intere"), 13) + blanks(8) +
                        v.date("fecha_form") + plain(v.number("saldo"), 13);
            p.writeln(line);
        }
        p.writeln();
        // The gaps stand in for columns that have no total. For products, 13 blanks and 10 of
        // interest span the row's rate of 10 and interest of 13; for credits, the 18 blanks cover
        // the row's 8 blanks and a date of 10 characters.
        QString totals = s("$CON$") + blanks(5) + s("$BON$TOTALES") + blanks(40) + plain(principal, 13);
        if (products)
            totals += blanks(13) + plain(interest, 10) + blanks(5) + plain(quota, 13) + blanks(9) + plain(interest + principal, 13);
        else
            totals += plain(quota, 10) + blanks(10) + plain(interest, 13) + blanks(18) + plain(balance, 13);
        p.writeln(totals + s("$BOFF$$CON$"));
        p.writeln();
    }
    // Cut to a single line of 144 characters; an empty comment still writes its line.
    p.writeln(text::leftCharacters(m.comment, 144));
    return true;
}

// Appends one member's block without $COFF$ or an eject, because the shared job's finish() adds
// them once after the last member. A member without lines leaves the job as it was.
bool met_caracter(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    p.writeln(s("$CON$") + blanks(30) + s("$BON$") + m.company.trimmed() + s("$BOFF$") + blanks(41));
    p.writeln(heading(s("*** Estado de Cuenta ***")) + heading(s("*** Consolidado al ") + dmy(m.statementDate) + s(" ***")));
    p.writeln(heading(s("Cedula: ") + leftAligned(member.raw("ccedulasoc"), kIdWidth)) +
              heading(s("Nombre: ") + member.text("cnombreaso")));
    p.writeln(heading(s("Institucion: ") + member.text("cnombinsti")) + heading(s("Departamento: ") + member.text("cnombdivis")));
    p.writeln(title(s("Productos")));
    // Lines with deducc 0007 stay out of the product list and are summed under Dividendos by
    // principal alone, whereas the listed products show principal plus interest.
    const auto dividend = [](const RowValues& v) { return v.text("deducc") == QLatin1String("0007"); };
    int found = 0;
    // Grouping just sets the order here, as no group title prints: lines of groups A, B, A come
    // out as A, A, B.
    for (const Group& g : groupsOf(m.lines, distinctRows(m.lines, [&](const RowValues& v) { return isType(v, "D") && !dividend(v); })))
        for (int r : g.rows) {
            if (++found > 9) continue;   // only the first nine print
            const RowValues v(m.lines, r);
            const QString d = firstOf(v, "descripci", 20, false);
            p.writeln(row(d + blanks(20 - len(d)) + amount14(v.number("principal") + v.number("intere"))));
        }
    // The member's own credits, each loan once.
    Decimal credits, dividends;
    for (int r : distinctRows(m.lines, [](const RowValues& v) { return isType(v, "P"); })) credits += RowValues(m.lines, r).number("saldo");
    for (int r : distinctRows(m.lines, [&](const RowValues& v) { return isType(v, "D") && dividend(v); }))
        dividends += RowValues(m.lines, r).number("principal");
    p.writeln(s("$CON$    $BON$Creditos$CON$"));
    p.writeln(total(s(" Total ") + blanks(1) + amount14(credits)));
    p.writeln(s("$CON$    $BON$Dividendos$CON$"));
    p.writeln(total(s(" Total ") + blanks(1) + amount14(dividends)));
    for (int i = found; i < 11; ++i) p.writeln();
    return true;
}

}  // namespace statements
