/*
 * Turns one bank account of a member into the pieces the screen needs: search settings, column
 * values for the save, and the queries that compare it with other accounts. The switches are
 * computed once from the installation and handed to the functions whose result depends on them, so
 * nothing is cached here. Type and bank codes go through zeroFilled both when written and when
 * compared, which lets a Key match the row insertValues stored. The queries answer an empty
 * optional when the read failed, so a caller can tell "could not check" from "checked and found
 * nothing".
 */
#include "MemberAccountRules.h"

#include "MemberRowScreen.h"

#include "core/Text.h"

namespace memberaccounts {

namespace {

const QString kTable = QStringLiteral("asctasbanc");
QString yesNo(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// "... AND NOT (the row's four key columns)", for a row to leave out.
QString leavingOut(const Key& except, Params& params, const QString& alias = QStringLiteral("a")) {
    // A new row has no stored key, so neither text nor parameters are added and the caller's query
    // counts the member's rows without exception.
    if (except.isEmpty()) return {};
    // The four values go to the end of the list, so the returned text must also be the last part
    // of the query that has placeholders. In defaultsAtInstitution the list grows from 2 to 6
    // values, in numberTakenAtInstitution from 3 to 7.
    params.insert(params.end(), {except.member, except.type, except.bank, except.number});
    return QStringLiteral(" AND NOT (%1.cidasociad = ? AND %1.ctipoctaba = ? AND %1.ccodbanca = ? AND %1.cctabancas = ?)").arg(alias);
}

}  // namespace

Switches Switches::of(const Installation& in) {
    Switches s;
    s.iban = in.hasColumn(kTable, QStringLiteral("ccuentiban"));
    // The client is matched on the first four characters of its code, so a longer code starting
    // with 0498 qualifies too. The column must exist as well, because this switch puts it into the
    // insert and the update.
    s.transferBank = in.hasColumn(kTable, QStringLiteral("ccodbancas")) && in.clientCode.left(4) == QLatin1String("0498");
    s.iuc = in.hasColumn(kTable, QStringLiteral("nnumeroiuc")) && in.isClient({"0163"});
    s.clientAccount = in.isClient({"0015"});
    s.lettersByBank = in.isClient({"0017"});
    s.oneDefault = in.isClient({"0010", "0035"});
    return s;
}

// The order and the conditions are the same as in insertValues. A column added to one belongs in
// the other, under the same switch.
QStringList columns(const Switches& s) {
    QStringList c{QStringLiteral("cidasociad"), QStringLiteral("cctabancas"), QStringLiteral("ctipoctaba"),
                  QStringLiteral("ccodbanca"),  QStringLiteral("ccuentadef"), QStringLiteral("ccodmoneda"),
                  QStringLiteral("cctabancli"), QStringLiteral("ccodbancli"), QStringLiteral("cusactacli")};
    if (s.iban) c << QStringLiteral("ccuentiban");
    if (s.transferBank) c << QStringLiteral("ccodbancas");
    if (s.iuc) c << QStringLiteral("nnumeroiuc");
    return c;
}

// Only the two codes are normalised here. Member and number are taken as given, so the account
// must come already trimmed, as asfpctaban::account() delivers it; otherwise the key would not
// equal the trimmed values that insertValues writes.
Key keyOf(const Account& a) { return {a.member, zeroFilled(a.type), zeroFilled(a.bank), a.number}; }

bool iucAsked(const Switches& s, const QString& bank, bool isDefault) {
    // The bank is padded before the comparison, so "1" and "01" both ask for the IUC.
    return s.iuc && zeroFilled(bank) == QLatin1String("01") && isDefault;
}

QString zeroFilled(const QString& code) {
    const QString c = code.trimmed();
    // A blank code stays blank instead of becoming a code made of padding, so "no bank chosen"
    // remains recognisable. "1" becomes "01".
    return c.isEmpty() ? c : text::padLeft(c, 2);
}

// Select list, headings and widths are three parallel comma lists: five entries at first, six with
// the IBAN, seven with the IUC as well. Each optional column must extend all three together, or
// headings and widths shift against the data.
BusquedaSpec accountSearch(const Switches& s, const SqlFilter& memberOnly) {
    BusquedaSpec b;
    // The inner join leaves out accounts whose member has no row in asmaestras.
    b.prp_nombtabla = QStringLiteral("asmaestras m JOIN asctasbanc a ON a.cidasociad = m.cidasociad");
    // The aliases are the names under which asfpctaban::onSearch reads the four key columns back
    // from the chosen row.
    b.prp_tiposbusq = QStringLiteral("a.cidasociad AS cidasociad, %1 AS cnombreaso, a.ctipoctaba AS ctipoctaba,"
                                     " a.ccodbanca AS ccodbanca, a.cctabancas AS cctabancas")
                          .arg(memberrows::composedNameSql(QStringLiteral("m.cnombreaso")));
    b.prp_encabezados = QStringLiteral("No.Identificación,Nombre del Asociado o Cliente, Tipo Cuenta, Cod. Banco, No. Cuenta");
    b.prp_anchos = QStringLiteral("95,190,70,70,80");
    if (s.iban) {
        b.prp_tiposbusq += QStringLiteral(", a.ccuentiban AS ccuentiban");
        b.prp_encabezados += QStringLiteral(",IBAN");
        b.prp_anchos += QStringLiteral(",150");
    }
    if (s.iuc) {
        b.prp_tiposbusq += QStringLiteral(", a.nnumeroiuc AS nnumeroiuc");
        b.prp_encabezados += QStringLiteral(",IUC");
        b.prp_anchos += QStringLiteral(",10");
    }
    b.prp_campollave = QStringLiteral("cidasociad");
    b.prp_titbusqueda = QStringLiteral("Búsqueda de Cuentas de Asociados");
    if (!memberOnly.isEmpty()) {
        // The filter text begins with the bare column name, as memberFilter() builds it, and
        // becomes "a.cidasociad = ?". Without the prefix the name would be ambiguous, since both
        // joined tables have it. Only the start of the text is prefixed, so this suits a filter of
        // a single condition.
        b.prp_filtrardatos = QStringLiteral("a.") + memberOnly.sql;
        b.prp_filtrarparams = memberOnly.params;
    }
    return b;
}

// The key column is the member id, which MemberRowScreen::searchMember takes from the search and
// puts into the id box.
BusquedaSpec memberSearch() {
    BusquedaSpec b;
    b.prp_nombtabla = QStringLiteral("asmaestras");
    b.prp_tiposbusq = QStringLiteral("cidasociad, %1 AS cnombreaso").arg(memberrows::composedNameSql());
    b.prp_encabezados = QStringLiteral("No.Identificación,Nombre del Asociado o Cliente");
    b.prp_anchos = QStringLiteral("151,450");
    b.prp_campollave = QStringLiteral("cIdAsociad");
    b.prp_titbusqueda = QStringLiteral("Búsqueda de Asociados o Clientes");
    return b;
}

// Gives the full row, optional columns included, as the switches say.
ColumnValues insertValues(const Switches& s, const Account& a) {
    ColumnValues v = {
        {QStringLiteral("cidasociad"), a.member.trimmed()},
        {QStringLiteral("cctabancas"), a.number.trimmed()},
        {QStringLiteral("ctipoctaba"), zeroFilled(a.type)},
        {QStringLiteral("ccodbanca"), zeroFilled(a.bank)},
        {QStringLiteral("ccuentadef"), yesNo(a.isDefault)},
        {QStringLiteral("ccodmoneda"), a.currency.trimmed()},
        {QStringLiteral("cctabancli"), a.clientNumber.trimmed()},
        {QStringLiteral("ccodbancli"), a.clientBank.trimmed()},
        {QStringLiteral("cusactacli"), yesNo(a.useClient)},
    };
    if (s.iban) v.emplace_back(QStringLiteral("ccuentiban"), a.iban.trimmed());
    if (s.transferBank) v.emplace_back(QStringLiteral("ccodbancas"), a.transferBank.trimmed());
    // The column stays in the insert while the switch is on, so the list keeps step with
    // columns(). A number typed before the user moved to another bank or turned the default off is
    // replaced by an empty one.
    if (s.iuc) v.emplace_back(QStringLiteral("nnumeroiuc"), iucAsked(s, a.bank, a.isDefault) ? a.iuc.trimmed() : QString());
    return v;
}

// The key columns are assigned too, because a modification may change type, bank or number. The
// row is therefore found by condition() with the key it had before the edit, not by these values.
ColumnValues updateValues(const Switches& s, const Account& a) {
    ColumnValues v = {
        {QStringLiteral("cidasociad"), a.member.trimmed()},
        {QStringLiteral("cctabancas"), a.number.trimmed()},
        {QStringLiteral("ccodmoneda"), a.currency.trimmed()},
        {QStringLiteral("ctipoctaba"), zeroFilled(a.type)},
        {QStringLiteral("ccodbanca"), zeroFilled(a.bank)},
        {QStringLiteral("ccuentadef"), yesNo(a.isDefault)},
        {QStringLiteral("cctabancli"), a.clientNumber.trimmed()},
        {QStringLiteral("ccodbancli"), a.clientBank.trimmed()},
        {QStringLiteral("cusactacli"), yesNo(a.useClient)},
    };
    if (s.iban) v.emplace_back(QStringLiteral("ccuentiban"), a.iban.trimmed());
    // Here the test is iucAsked and not the switch alone: when the IUC is not asked the column is
    // left out of the assignments, where the insert would write an empty value.
    if (iucAsked(s, a.bank, a.isDefault)) v.emplace_back(QStringLiteral("nnumeroiuc"), a.iuc.trimmed());
    if (s.transferBank) v.emplace_back(QStringLiteral("ccodbancas"), a.transferBank.trimmed());
    return v;
}

// Expects the key held before the edit. If the user moved an account from bank "01" to "02", a key
// taken from the edited form would look for a "02" row that is not stored yet. An empty key gives
// comparisons with empty text, not an unlimited statement.
ColumnValues condition(const Key& k) {
    return {{QStringLiteral("cidasociad"), k.member},
            {QStringLiteral("ctipoctaba"), k.type},
            {QStringLiteral("ccodbanca"), k.bank},
            {QStringLiteral("cctabancas"), k.number}};
}

// The left join keeps the institution's code when bainstbanc has no row for it; only the name is
// then empty.
std::optional<Institution> institutionOf(Connection& c, const QString& bank) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT i.ccodinstit, b.cnombbanca FROM asinstbanc i"
                                       " LEFT JOIN bainstbanc b ON b.ccodibanca = i.ccodinstit WHERE i.ccodbanca = ?"),
                        {zeroFilled(bank)}, &r))
        return std::nullopt;
    // A bank without an institution is a valid answer, not a failure, and callers that test only
    // the optional go on.
    if (r.isEmpty()) return Institution{};
    return Institution{r.value(0, 0).toString().trimmed(), r.value(0, 1).toString().trimmed()};
}

// The institution is resolved twice: by the join for each stored account and by the subquery for
// the chosen bank. If banks "01" and "05" belong to one institution, a default account at "05"
// counts when "01" is chosen. A bank missing from asinstbanc makes the subquery NULL, which equals
// nothing, so the count is 0.
std::optional<int> defaultsAtInstitution(Connection& c, const QString& member, const QString& bank, const Key& except) {
    Params p{member.trimmed(), zeroFilled(bank)};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM asctasbanc a JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca"
                                       " WHERE a.cidasociad = ? AND a.ccuentadef = 'S' AND i.ccodinstit ="
                                       " (SELECT ccodinstit FROM asinstbanc WHERE ccodbanca = ?)")
                        + leavingOut(except, p);
    Cursor r;
    // COUNT(*) yields a row even when nothing matches, so an empty result is treated like a failed
    // read.
    if (!c.execTolerant(sql, p, &r) || r.isEmpty()) return std::nullopt;
    return int(r.value(0, 0).toInt());
}

// The account type plays no part: the same number under another type at the same institution
// counts as taken, while at another institution it does not. When a stored row is modified,
// `except` must be its key, or the row would be found as its own duplicate.
std::optional<bool> numberTakenAtInstitution(Connection& c, const Account& a, const Key& except) {
    Params p{a.member.trimmed(), a.number.trimmed(), zeroFilled(a.bank)};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM asctasbanc a JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca"
                                       " WHERE a.cidasociad = ? AND a.cctabancas = ? AND i.ccodinstit ="
                                       " (SELECT ccodinstit FROM asinstbanc WHERE ccodbanca = ?)")
                        + leavingOut(except, p);
    Cursor r;
    if (!c.execTolerant(sql, p, &r) || r.isEmpty()) return std::nullopt;
    return r.value(0, 0).toInt() > 0;
}

// No join with asinstbanc here, so defaults at all of the member's banks count, even at one that
// has no institution.
std::optional<bool> otherDefault(Connection& c, const QString& member, const Key& except) {
    Params p{member.trimmed()};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM asctasbanc a WHERE a.cidasociad = ? AND a.ccuentadef = 'S'")
                        + leavingOut(except, p);
    Cursor r;
    if (!c.execTolerant(sql, p, &r) || r.isEmpty()) return std::nullopt;
    return r.value(0, 0).toInt() > 0;
}

// Identity numbers are compared, not member ids, so one person registered under two ids may use
// the same IBAN on both. COALESCE covers a member that is not found or has no identity number:
// comparing with NULL would match no row and hide an IBAN in use.
std::optional<bool> ibanOfAnotherPerson(Connection& c, const QString& iban, const QString& member) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT COUNT(*) FROM asctasbanc a JOIN asmaestras m ON m.cidasociad = a.cidasociad"
                                       " WHERE a.ccuentiban = ? AND m.ccedulasoc <>"
                                       " COALESCE((SELECT ccedulasoc FROM asmaestras WHERE cidasociad = ?), '')"),
                        {iban.trimmed(), member.trimmed()}, &r)
        || r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toInt() > 0;
}

// Unlike institutionOf, a bank without an institution gives no answer here, the same as a failed
// read. applyLetters() then leaves the entry mask as it is.
std::optional<bool> lettersAllowed(Connection& c, const QString& bank) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT b.cletrasecb FROM asinstbanc i JOIN bainstbanc b ON b.ccodibanca = i.ccodinstit"
                                       " WHERE i.ccodbanca = ?"),
                        {zeroFilled(bank)}, &r)
        || r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

std::optional<int> clientAccountLength(Connection& c) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT nlongcuent FROM gesegurban"), {}, &r)) return std::nullopt;
    // Only the first row is read. The 0 of an empty table means "no limit" to
    // leaveClientAccount().
    return r.isEmpty() ? 0 : int(r.value(0, 0).toInt());
}

}  // namespace memberaccounts
