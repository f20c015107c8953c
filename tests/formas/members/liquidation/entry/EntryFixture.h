#pragma once
// A liquidation ready for its accounting: member "100" with the bank account 100-2 (its
// request counter at 15, entry type BAN, a positive balance) in the pay-out list, the
// entry type LIQ, and a line list of one product paid out (0001-001: 500 and 10 of
// interest) and one loan settled (OP-1: 300 of principal, 20 of interest, 5 of arrears,
// 7 of projected charges), which leaves a surplus of 178. The entry runs inside a test
// transaction; its documents are read back as short texts.
#include "../PostingFixture.h"

#include "formas/members/liquidation/LiquidationOpening.h"
#include "formas/members/liquidation/entry/LiquidationEntry.h"
#include "schema/ServerCatalog.h"

#include "formas/accounting/entries/JournalEntryWriter.h"

#include "TestDb.h"

#include <functional>

class EntryTest : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        execAll("UPDATE bactasbanc SET nconseorde = 15, ctipasient = 'BAN' WHERE cctabancar = '100-2'");
        ASSERT_TRUE(members::liquidation::LiquidationOpening::readBankAccounts(conn(), QStringLiteral("ANA"), &ctx.curctasbanc));
        members::liquidation::LiquidationValues& v = ctx.values;
        v.vpbc_cconsectut = QStringLiteral("41");
        v.vpbc_ctipasient = QStringLiteral("LIQ");
        v.vpbc_cnombinsti = QStringLiteral("Empresa Uno");
        v.vpbc_cnombconda = QStringLiteral("Renunciado");
        v.vpbc_cnombcondl = QStringLiteral("Renuncia");
        ctx.curliquidacion.append(productRow("0001-001", 500, 10));
        ctx.curliquidacion.append(loanRow("OP-1", 300, 20, 5, 7));
        members::liquidation::SettledInstalmentCharge charge;
        charge.cnumoperac = QStringLiteral("OP-1");
        charge.ccuentacar = QStringLiteral("4500");
        charge.nultimpago = Decimal(7);
        ctx.curplcargospc01.append(charge);
    }

    static members::liquidation::SettlementLine productRow(const char* operation, int principal, int interest,
                                                             const char* mark = "") {
        members::liquidation::SettlementLine l;
        l.ctipo = QStringLiteral("PRO");
        l.cnumoperac = QString::fromLatin1(operation);
        l.nmtoprinci = Decimal(principal);
        l.nmtointere = Decimal(interest);
        l.ccuentacon = QStringLiteral("2") + l.cnumoperac.left(4);
        l.ccuentacoi = QStringLiteral("5") + l.cnumoperac.left(4);
        l.ctipomovim = QStringLiteral("DB");
        l.ccodmoneda = QStringLiteral("CRC");
        l.ccustodia = QString::fromLatin1(mark);
        return l;
    }
    // A loan paid off: its balance before the liquidation, the interest, arrears and charges settled.
    static members::liquidation::SettlementLine loanRow(const char* operation, int principal, int interest, int arrears,
                                                          int charges) {
        members::liquidation::SettlementLine l;
        l.ctipo = QStringLiteral("CRE");
        l.cnumoperac = QString::fromLatin1(operation);
        l.nmtoprinci = Decimal(principal);
        l.nmtointere = Decimal(interest);
        l.nmtomorato = Decimal(arrears);
        l.nmtocargos = Decimal(charges);
        l.ccuentacon = QStringLiteral("1300");
        l.ccuentacoi = QStringLiteral("4300");
        l.ccuentmora = QStringLiteral("4400");
        l.ctipomovim = QStringLiteral("CR");
        l.ccodmoneda = QStringLiteral("CRC");
        l.ccodigolin = QStringLiteral("L1");
        return l;
    }

    members::liquidation::LiquidationEntry entry(Transaction& tx, const char* client = "") {
        return members::liquidation::LiquidationEntry(conn(), ctx, Installation::fixed(QString::fromLatin1(client)), today,
                                                      inputs, &tx);
    }
    static members::liquidation::EntryArguments arguments(int kind, const Decimal& surplus) {
        return {kind, QStringLiteral("Ana Mora Solis"), QStringLiteral("6"), surplus, QStringLiteral("100"), QStringLiteral("LIQ")};
    }
    // "account side amount detail" per line, in order, joined by " | ".
    static QString text(const std::vector<members::liquidation::DocLine>& lines) {
        QStringList out;
        for (const auto& l : lines) out << QStringLiteral("%1 %2 %3 %4").arg(l.account, l.side, l.amount.toString(2), l.detail);
        return out.join(QStringLiteral(" | "));
    }
    QString requestHeaders() {
        return rows(QStringLiteral("baencadocu"),
                    QStringLiteral("cctabancar, ctipodocum, nnumdocume, cstatusmov, cmovextern, ctransitom, ctiposolic, ctiposaldo,"
                                   " cnumoperac, ctipasient, cidasociad, nmontomovi, nnumeorden"),
                    QStringLiteral("nnumdocume"));
    }
    // One case run inside a test transaction that is rolled back: its inputs and context
    // set up first and restored afterwards, the database left as it was.
    void rolledBack(const std::function<void(members::liquidation::PostingInputs&, members::liquidation::LiquidationContext&)>& setup,
                    const std::function<void(Transaction&)>& run) {
        const members::liquidation::PostingInputs keptInputs = inputs;
        const members::liquidation::LiquidationContext kept = ctx;
        setup(inputs, ctx);
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(conn());
            run(tx);
            tx.rollback();
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
        inputs = keptInputs;
        ctx = kept;
    }
    // The arguments of a run of `kind`, with the entry number the posting claims first
    // when the run writes an entry.
    members::liquidation::EntryArguments claimedArguments(int kind, int surplus, bool writesEntry) {
        members::liquidation::EntryArguments args = arguments(kind, Decimal(surplus));
        if (writesEntry) args.entryNumber = JournalEntryWriter(conn()).claimNumber(QStringLiteral("LIQ")).number;
        return args;
    }
    // What a run that went through leaves, whichever builder ran: a row per line written,
    // the request counter, the transit link, the pay-out reference, the destination note,
    // and a request the banks' own check finds balanced.
    void expectWritten(const members::liquidation::LiquidationEntry& e, qint64 requestCounter, const QString& link,
                       const QString& reference, const QString& note) {
        EXPECT_EQ(rows(QStringLiteral("badetadocu"), QStringLiteral("COUNT(*)")), QString::number(e.requestLines().size()));
        EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("COUNT(*)")), QString::number(e.entryLines().size()));
        EXPECT_EQ(counter("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '100-2'"), requestCounter);
        EXPECT_EQ(rows(QStringLiteral("asbanctran"), QStringLiteral("cidasociad, cconsecliq, cctabancar, nnumdocume, ctipodocum")),
                  link);
        const members::liquidation::LiquidationValues& v = ctx.values;
        EXPECT_EQ(v.vpbc_tipodocum + u'/' + v.vpbc_numdocume + u'/' + v.vpbc_ctabancar, reference);
        EXPECT_EQ(v.vpbc_destinoplata, note);
        if (e.requestNumber() > 0) {
            Cursor unbalanced;
            ASSERT_TRUE(ServerCatalog::instance().call(conn(), QStringLiteral("USP_Sel_Bancos_DocDescuadrado_Filter"),
                                                       {e.requestNumber(), QStringLiteral("100-2"), QStringLiteral("ORD")},
                                                       &unbalanced));
            EXPECT_TRUE(unbalanced.isEmpty());
        }
    }
    QString entryHeaders() {
        return rows(QStringLiteral("coasientos"), QStringLiteral("ctipasient, cnumasient, cstatusasi, cmarcadoas, casieforan"),
                    QStringLiteral("cnumasient"));
    }
};
