#include "CharacterStatements.h"

#include "RowValues.h"

#include "core/FieldRecords.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace statements {

namespace {

using records::blanks;
using records::leftAligned;
using records::rightAligned;

QString s(const char* t) { return QString::fromUtf8(t); }

// The widths of the member's columns that print at full width.
constexpr int kIdWidth = 20;         // ccedulasoc
constexpr int kEmployerWidth = 80;   // cnombinsti
constexpr int kDivisionWidth = 60;   // cnombdivis

// The kinds of line.
QString heading(const QString& t) { return s("    $BON$") + t + s("$BOFF$"); }
QString title(const QString& t) { return s("$CON$    $BON$") + t + s("$BOFF$$CON$"); }
QString row(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$BOFF$$CON$"); }
QString total(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$CON$$BOFF$$CON$"); }

// "999,999,999.99": 14 columns, right-aligned.
QString amount14(const Decimal& d) { return rightAligned(records::amount(d), 14); }
// Client 0274's amounts: plain, right-aligned in `width`.
QString plain(const Decimal& d, int width) { return rightAligned(records::plainNumber(d), width); }

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The first `n` characters of a line's description, trimmed or as stored.
QString firstOf(const RowValues& v, const char* column, int n, bool trim) {
    const QString t = text::leftCharacters(v.raw(column), n);
    return trim ? t.trimmed() : t;
}
int len(const QString& t) { return int(text::characterCount(t)); }

// The rows of `lines` that pass `keep`, a line repeated for one instance or loan (kind,
// product, operation and description) once.
std::vector<int> distinctRows(const Cursor& lines, const std::function<bool(const RowValues&)>& keep) {
    std::vector<int> out;
    QSet<QString> seen;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const RowValues v(lines, r);
        if (!keep(v)) continue;
        const QString key = QStringList{v.text("tipo_a"), v.text("deducc"), v.text("operacion"), v.text("descripci")}.join(u'\x1f');
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.push_back(r);
    }
    return out;
}

struct Group {
    QString code, description, type;
    std::vector<int> rows;
};
// The rows by group code, the groups in the order of their first line.
std::vector<Group> groupsOf(const Cursor& lines, const std::vector<int>& rows) {
    std::vector<Group> out;
    for (int r : rows) {
        const RowValues v(lines, r);
        const QString code = v.raw("grupo");
        auto g = std::find_if(out.begin(), out.end(), [&](const Group& x) { return x.code == code; });
        if (g == out.end()) {
            out.push_back({code, v.raw("des_grupo"), v.text("tipo_a"), {}});
            g = out.end() - 1;
        }
        g->rows.push_back(r);
    }
    return out;
}

bool isType(const RowValues& v, const char* type) { return v.text("tipo_a") == QLatin1String(type); }

bool hasLines(const CharacterStatement& m) {
    if (!m.lines.isEmpty()) return true;
    Dialogs::current().message(s("El asociado no posee movimmientos"), s("Mensaje del Sistema"), Dialogs::Icon::Information);
    return false;
}

// Six lines of 38 characters of the comment, written also when it is shorter.
void commentLines(cDOSPrint& p, const QString& comment, int indent) {
    for (int i = 0; i < 6; ++i)
        p.writeln(s("$CON$") + blanks(indent) + s("$BON$") + text::midCharacters(comment, i * 38, 38) + s("$BOFF$$CON$"));
}

}  // namespace

void configureCharacterPrinter(cDOSPrint& p, CharacterFormat format) {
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
    std::stable_sort(debts.begin(), debts.end(), [](const Group& a, const Group& b) { return a.type < b.type; });
    Decimal owed;
    for (const Group& g : debts) {
        const QString description = text::leftCharacters(g.description, 18);
        p.writeln(row(g.code + blanks(2) + description + blanks(23 - len(description)) +
                      (g.type == QLatin1String("P") ? s("SALDO ACT") : s("PRINCIPAL"))));
        for (int r : g.rows) {
            const RowValues v(m.lines, r);
            const QString d = firstOf(v, "descripci", 22, false);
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

bool met_voucher55(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    const QString name = member.raw("cnombreaso");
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
    p.writeln(row(pensionGroup + blanks(2) + s("       DISPONIBLES") + blanks(11) + s("SALDO")));
    const Decimal pensions = section("Q", 21, [](const RowValues& v) { return v.number("principal") + v.number("intere"); });
    p.writeln();
    p.writeln(total(s("  Total UVK Pensiones: ") + amount14(pensions)));
    p.writeln();
    if (!m.comment.isEmpty()) commentLines(p, m.comment, 4);
    p.writeln(s("$COFF$"));
    return true;
}

bool caracterbrunelt(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    Cursor lines = m.lines;
    lines.sort({s("tipo_a"), s("grupo"), s("operacion")});
    const QString name = member.raw("cnombreaso");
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
        QString totals = s("$CON$") + blanks(5) + s("$BON$TOTALES") + blanks(40) + plain(principal, 13);
        if (products)
            totals += blanks(13) + plain(interest, 10) + blanks(5) + plain(quota, 13) + blanks(9) + plain(interest + principal, 13);
        else
            totals += plain(quota, 10) + blanks(10) + plain(interest, 13) + blanks(18) + plain(balance, 13);
        p.writeln(totals + s("$BOFF$$CON$"));
        p.writeln();
    }
    p.writeln(text::leftCharacters(m.comment, 144));
    return true;
}

bool met_caracter(cDOSPrint& p, const CharacterStatement& m) {
    if (!hasLines(m)) return false;
    const RowValues member(m.datos, 0);
    p.writeln(s("$CON$") + blanks(30) + s("$BON$") + m.company.trimmed() + s("$BOFF$") + blanks(41));
    p.writeln(heading(s("*** Estado de Cuenta ***")) + heading(s("*** Consolidado al ") + dmy(m.statementDate) + s(" ***")));
    p.writeln(heading(s("Cedula: ") + leftAligned(member.raw("ccedulasoc"), kIdWidth)) +
              heading(s("Nombre: ") + member.text("cnombreaso")));
    p.writeln(heading(s("Institucion: ") + member.text("cnombinsti")) + heading(s("Departamento: ") + member.text("cnombdivis")));
    p.writeln(title(s("Productos")));
    const auto dividend = [](const RowValues& v) { return v.text("deducc") == QLatin1String("0007"); };
    int found = 0;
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

RouteOutcome printCharacterStatement(int printer, const CharacterStatement& m, const QString& printerName) {
    const CharacterFormat format = printer == 1   ? CharacterFormat::Summary27
                                   : printer == 2 ? CharacterFormat::Voucher42
                                                  : CharacterFormat::Brunelt0274;
    cDOSPrint p;
    configureCharacterPrinter(p, format);
    p.clear();
    const bool written = format == CharacterFormat::Summary27   ? met_resumido2_caracter(p, m)
                         : format == CharacterFormat::Voucher42 ? met_voucher55(p, m)
                                                                : caracterbrunelt(p, m);
    if (!written) return {};   // no lines: nothing printed, the message shown
    p.eject();
    if (!p.print(printerName)) return {false, p.lastError()};
    return {};
}

SharedCharacterJob::SharedCharacterJob() {
    configureCharacterPrinter(m_job, CharacterFormat::Pindrax0257);
    m_job.clear();
}

bool SharedCharacterJob::finish(const QString& printerName) {
    m_job.writeln(QStringLiteral("$COFF$"));
    m_job.eject();
    return m_job.print(printerName);
}

}  // namespace statements
