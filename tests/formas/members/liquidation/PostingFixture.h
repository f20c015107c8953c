#pragma once
// The member "100" of MemberLoadTest ready for the liquidation posting: the entry type LIQ
// (its counter at 5), the movement types R001 (liquidation and custody origin, counter at
// 10) and D001 (custody destination, counter at 20) numbering their own movements, and
// the pay-out panel's bank account 100-2. The posting and its parts are built over the
// fixture's context; lines and rows are read back as short texts.
#include "MemberLoadFixture.h"

#include "CashInvariants.h"

#include "formas/members/liquidation/posting/LiquidationPosting.h"
#include "formas/members/liquidation/posting/LiquidationWriters.h"
#include "formas/members/liquidation/posting/ProductCancellation.h"

class PostingTest : public MemberLoadTest {
protected:
    members::liquidation::PostingInputs inputs;

    void SetUp() override {
        MemberLoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("cotipasien"), {{"ctipasient", "LIQ"}, {"cdesasien", "Liquidaciones"}, {"nconsecuti", 5}});
        execAll("UPDATE detipmovim SET cutilconse = 'S', nnumconsec = 10 WHERE ccodmovimi = 'R001';"
                "UPDATE detipmovim SET cutilconse = 'S', nnumconsec = 20 WHERE ccodmovimi = 'D001'");
        inputs.user = QStringLiteral("ANA");
        inputs.cmbcuenta = QStringLiteral("100-2");
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
    }

    // Marks every listed instance of the product (or one instance of it).
    void tick(const char* code, const char* number = nullptr) {
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i) {
            const auto& p = ctx.curdededucaso01.at(i);
            if (p.ccoddeducc == QLatin1String(code) && (!number || p.cnumdeducc == QLatin1String(number)))
                ctx.curdededucaso01.edit(i, [](members::liquidation::LiquidationProduct& r) { r.naplica = 1; });
        }
    }
    void custody(const char* origin, const char* destination) {
        execAll("UPDATE ascondlabo SET ccustofirme = 'C'");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cprocusori = ?, cprocusdes = ?"),
                                {QString::fromLatin1(origin), QString::fromLatin1(destination)}));
        reloadParameters();
    }

    // One custody pair 0002 -> 0020, the origin paying its interest, and 0001 beside it.
    void onePair() {
        custody("0002", "0020");
        execAll("UPDATE decdeducci SET cnoliqinte = 'N' WHERE ccoddeducc = '0002'");
        instance("100", "0001", "001", 100, 5);
        instance("100", "0002", "001", 400, 30);
        instance("100", "0020", "001", 0, 0);
    }
    // Two of the four custody pairs: 0031 -> 0041 (320 with its interest) and 0032 -> 0042 (50).
    void fourPairs() {
        product("0031", "Origen 1", "N");
        product("0032", "Origen 2", "N");
        product("0041", "Destino 1", "N");
        product("0042", "Destino 2", "N");
        execAll("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cusamaspcu = 'S', cprocusor1 = '0031',"
                " cprocusor2 = '0032', cprocusde1 = '0041', cprocusde2 = '0042'");
        reloadParameters();
        ctx.switches.prp_cusamaspcu = QStringLiteral("S");
        instance("100", "0001", "001", 100);
        instance("100", "0031", "001", 300, 20);
        instance("100", "0032", "001", 50);
        instance("100", "0041", "001", 0);
        instance("100", "0042", "001", 0);
    }
    // Every custody and change-at-liquidation setting back to none, the context as at opening.
    void noCustody() {
        execAll("DELETE FROM dededucaso; UPDATE ascondlabo SET ccustofirme = 'N'; UPDATE asmaestras SET ccondlabor = '01';"
                "UPDATE asparamete SET ccambliqut = 'N', cprocusori = '', cprocusdes = '', cusamaspcu = 'N', cprocusor1 = '',"
                " cprocusor2 = '', cprocusde1 = '', cprocusde2 = ''");
        ctx = members::liquidation::LiquidationContext();
        reloadParameters();
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    }

    // Every product's ledger accounts: "2" and "5" followed by its code.
    void productAccounts() { execAll("UPDATE decdeducci SET ccuentacon = '2' || ccoddeducc, ccuentacoi = '5' || ccoddeducc"); }

    members::liquidation::LiquidationPosting posting(Connection& c, const char* client = "", Transaction* tx = nullptr) {
        return members::liquidation::LiquidationPosting(c, ctx, questions(), Installation::fixed(QString::fromLatin1(client)),
                                                        today, inputs, tx);
    }

    // "kind number principal/interest/balance/available mark" per line, in order.
    QStringList lines() const {
        QStringList out;
        for (const auto& l : ctx.curliquidacion.allRows())
            out << QStringLiteral("%1 %2 %3/%4/%5/%6 %7")
                       .arg(l.ctipo, l.cnumoperac, l.nmtoprinci.toString(), l.nmtointere.toString(), l.nsaldocred.toString(),
                            l.ndisponible.toString(), l.ccustodia)
                       .trimmed();
        return out;
    }
    QString movements() {
        return rows(QStringLiteral("dehistosoc"),
                    QStringLiteral("ccoddeducc, cnumdeducc, ctipomovim, nnumconsec, nmontomovi, nintermovi, nsaldprinc, nsaldinter,"
                                   " cnumasient, ctipasient"),
                    QStringLiteral("nnumconsec, ctipomovim"));
    }
    QString balances() {
        return rows(QStringLiteral("dededucaso"), QStringLiteral("cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere"),
                    QStringLiteral("cidasociad, ccoddeducc, cnumdeducc"));
    }
    qint64 counter(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
};
