/*
 * Reads the single row of bank security settings into flags and works out which optional columns
 * the security screen can use. readBankSecurity() queries afresh on each call and keeps nothing.
 * The column list depends only on the switches passed in, so BankSecuritySwitches::of() has to run
 * first against the installation.
 */
#include "BankSecurity.h"

#include "services/Runners.h"

namespace banks {

std::optional<BankSecurity> readBankSecurity() {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT csegurbanc, cutifecliq, cmodconcil, cmodsalcon FROM gesegurban LIMIT 1"), {}, &r) != 1
        || r.isEmpty())
        return std::nullopt;
    auto flag = [&](int c) { return r.value(0, c).toString().trimmed(); };
    BankSecurity s;
    s.csegurbanc = flag(0);
    // The defaults differ by column: the first two are open unless they hold "N", the last two
    // closed unless they hold "S". A row with four blank values therefore opens the counters and
    // the liquidation date, and keeps the reconciliation period and balances closed.
    s.countersOpen = s.csegurbanc != QLatin1String("N");
    s.liquidationDateOpen = flag(1) != QLatin1String("N");
    s.reconciliationPeriodOpen = flag(2) == QLatin1String("S");
    s.reconciliationBalancesOpen = flag(3) == QLatin1String("S");
    return s;
}

BankSecuritySwitches BankSecuritySwitches::of(const Installation& in) {
    const QString t = QStringLiteral("gesegurban");
    BankSecuritySwitches s;
    s.pergensoli = in.hasColumn(t, QStringLiteral("pergensoli"));
    s.nofechsup = in.hasColumn(t, QStringLiteral("cnofechsup"));
    s.actimaest = in.hasColumn(t, QStringLiteral("cactimaest"));
    // Both columns have to exist, because the list below adds them as a pair; one of them alone
    // leaves the switch off.
    s.hostToHost = in.hasColumns(t, {QStringLiteral("cusaconh2h"), QStringLiteral("nconsech2h")}) && in.isClient({"0444"});
    // Concerns display alone: the column list follows pergensoli, so the column is still read
    // where its box is hidden.
    s.pergensoliShown = in.isClient({"0094"});
    return s;
}

// The 20 fixed columns come first and the optional ones after them in a set order. With pergensoli
// and hostToHost on, the list has 23 names, ending in nconsech2h.
QStringList bankSecurityColumnList(const BankSecuritySwitches& s) {
    QStringList list = {
        QStringLiteral("cSegurBanc"), QStringLiteral("nNumDiaRei"), QStringLiteral("nNumDiaRen"), QStringLiteral("cUtiFecLiq"),
        QStringLiteral("cOcultSald"), QStringLiteral("cLigaAsoci"), QStringLiteral("cModConcil"), QStringLiteral("cModSalCon"),
        QStringLiteral("nNumDiaent"), QStringLiteral("cmodicuent"), QStringLiteral("nlongcuent"), QStringLiteral("crutatrans"),
        QStringLiteral("nmindiacie"), QStringLiteral("ccartatran"), QStringLiteral("crutadocum"), QStringLiteral("cordengene"),
        QStringLiteral("cenviaword"), QStringLiteral("cgenuniant"), QStringLiteral("cuticonftr"), QStringLiteral("cagrectaas"),
    };
    if (s.pergensoli) list << QStringLiteral("pergensoli");
    if (s.nofechsup) list << QStringLiteral("cnofechsup");
    if (s.actimaest) list << QStringLiteral("cactimaest");
    if (s.hostToHost) list << QStringLiteral("cusaconh2h") << QStringLiteral("nconsech2h");
    return list;
}

}  // namespace banks
