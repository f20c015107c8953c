#include "BankDocumentHeader.h"

namespace movements {

namespace {
// A code missing from the list is shown as itself.
QString caption(const QString& code) {
    for (const auto& [description, c] : mat_tiposdocums(false))
        if (c == code) return description;
    return code;
}
// A new document's first status from the account's "emitted" flag of its type.
QString firstStatus(const QString& flag) {
    // The letters change meaning on the way: flag S gives status N, and flag N gives status I. An
    // empty or unknown flag gives O.
    const QString f = flag.trimmed();
    return f == u"S" ? QStringLiteral("N") : f == u"N" ? QStringLiteral("I") : QStringLiteral("O");
}
}  // namespace

// An account outside the user's rows gets all four types. One inside them with nothing allowed
// gets an empty list, which preselectedType() answers with an empty type.
CodeList typesForNewDocument(const AccountScope& scope, const QString& account) {
    CodeList list;
    if (scope.isOn() && scope.includes(account)) {
        for (const char* code : {"CKS", "DEP", "NDB", "NCR"})
            if (scope.allows(account, QString::fromLatin1(code))) list.emplace_back(caption(QString::fromLatin1(code)), QString::fromLatin1(code));
        return list;
    }
    for (const char* code : {"CKS", "DEP", "NCR", "NDB"}) list.emplace_back(caption(QString::fromLatin1(code)), QString::fromLatin1(code));
    return list;
}

// The client's rule is tested before the account's default, so it wins when both apply. The order
// of the list matters for the fallback: a user allowed only NDB and NCR starts on NDB.
QString preselectedType(const CodeList& types, const QString& ctipmovdef, bool client0336NewMovement) {
    auto has = [&](const char* code) {
        for (const auto& t : types)
            if (t.second == QLatin1String(code)) return true;
        return false;
    };
    if (client0336NewMovement && has("DEP")) return QStringLiteral("DEP");
    if (ctipmovdef.trimmed() == u"T" && has("NDB")) return QStringLiteral("NDB");
    return types.empty() ? QString() : types.front().second;
}

bool readAccountTypeSettings(Connection& c, const QString& account, const MovementSwitches& s, AccountTypeSettings* out) {
    Cursor r;
    // Without the switch a literal takes the column's place, so the positions after it do not
    // move. The struct is filled by position, so the select list and the field order must change
    // together.
    const QString ndb = s.prp_cemicomndb ? QStringLiteral("cemicomndb") : QStringLiteral("'S'");
    if (!c.exec(QStringLiteral("SELECT nconseccks, nconsecdep, nconsecncd, nconsecndb, nconseorde, cincfeccks, cincfecdep,"
                               " cincfecncr, cincfecndb, cincfecord, cmodcondep, cmodconncr, cmodconndb, cemicomdep, cemicomncr,"
                               " %1, ctipmovdef, ccuentacon FROM bactasbanc WHERE cctabancar = ?")
                    .arg(ndb),
                {account.trimmed()}, &r))
        return false;
    *out = AccountTypeSettings{};
    // An unknown account is not a failure: the settings stay at zeros and empty texts. False means
    // that the query itself failed.
    if (r.isEmpty()) return true;
    auto t = [&](int i) { return r.value(0, i).toString().trimmed(); };
    auto n = [&](int i) { return r.value(0, i).toInt(); };
    *out = {n(0), n(1), n(2), n(3), n(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), t(13), t(14), t(15), t(16), t(17)};
    return true;
}

TypeProposal typeStep(const Installation& in, const MovementSwitches& s, const AccountTypeSettings& a, const QString& type,
                      qint64 numberInBox) {
    TypeProposal p;
    QString dateFlag;
    const QString t = type.trimmed();
    if (t == u"CKS") {
        p.counter = a.nconseccks, dateFlag = a.cincfeccks, p.status = QStringLiteral("N");
    } else if (t == u"DEP") {
        p.counter = a.nconsecdep, dateFlag = a.cincfecdep, p.numberEditable = a.cmodcondep == u"S";
        p.status = firstStatus(a.cemicomdep);
    } else if (t == u"NCR") {
        p.counter = a.nconsecncd, dateFlag = a.cincfecncr, p.numberEditable = a.cmodconncr == u"S";
        p.status = firstStatus(a.cemicomncr);
    } else if (t == u"NDB") {
        p.counter = a.nconsecndb, dateFlag = a.cincfecndb, p.numberEditable = a.cmodconndb == u"S";
        // Without the switch the status is N outright, the same that the literal 'S' from the
        // query would give.
        p.status = s.prp_cemicomndb ? firstStatus(a.cemicomndb) : QStringLiteral("N");
    } else {
        // Requests and any unknown type end here, with the number closed.
        p.counter = a.nconseorde, dateFlag = a.cincfecord, p.status = QStringLiteral("O");
    }
    // The counter is kept apart from the number: with counter 120 and 4501 in the box, an E039
    // deposit proposes 4501 and still reports 120.
    p.number = in.isClient({"E039"}) && t == u"DEP" ? numberInBox : p.counter;
    p.dateEditable = dateFlag == u"S";
    if (in.isClient({"0478"})) p.cincfecbco = dateFlag;
    // Must follow the type branches, because it overrides the permission a deposit has just
    // received.
    if (in.isClient({"0094"}) && s.prp_aplicareferenciabanco && t == u"DEP") p.numberEditable = false;
    p.noLigarVisible = t == u"NDB";
    return p;
}

// A deposit of 250 gives debit 250 and leaves the credit at its default. A type not named here
// leaves both sides so.
BankLineAmounts bankLineAmounts(const QString& type, const Decimal& amount) {
    const QString t = type.trimmed();
    BankLineAmounts b;
    if (t == u"NCR" || t == u"DEP") b.debit = amount;
    if (t == u"ORD" || t == u"NDB" || t == u"CKS") b.credit = amount;
    return b;
}

}  // namespace movements
