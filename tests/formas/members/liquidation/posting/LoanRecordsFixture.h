#pragma once
// A member (100) with a loan (OP1, line L1) and the credit concept LQ numbering its loan
// transactions from 41, for the records a settled loan leaves in the firm run.
#include "../LiquidationFixture.h"

#include "CashInvariants.h"
#include "TestDb.h"

#include "formas/members/liquidation/LiquidationContext.h"

#include <QDate>

class LoanRecordsTest : public LiquidationTest {
protected:
    members::liquidation::LiquidationContext ctx;
    QDate today{2026, 12, 30};

    void SetUp() override {
        LiquidationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        insert(QStringLiteral("asmaestras"), {{"cidasociad", "100"}, {"cnombreaso", "Ana Mora"}});
        insert(QStringLiteral("crconcepto"), {{"ccodconcep", "LQ"}, {"cnormaglob", "S"}, {"nconsecnom", 41}});
        loan("OP1", "L1", Decimal(800));
    }
    void loan(const char* operation, const char* line, const Decimal& balance, const char* member = "100") {
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", operation}, {"cidasociad", member}, {"ccodigolin", line},
                                              {"nsaldocred", balance}, {"nmontoapro", Decimal(1000)},
                                              {"nfrecupago", 30}, {"ntasainter", Decimal(12)}});
    }
    // A routine that fails, as a server object that cannot run.
    void provideFailing(const QString& name) {
        ServerCatalog::instance().addProcedure(name, [](const ServerCall& call) {
            if (call.message) *call.message = QStringLiteral("simulated failure");
            return false;
        });
        registered << name;
    }
    // A routine that answers `row` and keeps each call's arguments, joined by "|".
    void provideRecording(const QString& name, QStringList* calls, const std::vector<std::pair<QString, Value>>& row = {}) {
        ServerCatalog::instance().addProcedure(name, [calls, row](const ServerCall& call) {
            QStringList args;
            for (const Value& v : call.args) args << v.toString();
            calls->append(args.join(u'|'));
            answer(call.out, row);
            return true;
        });
        registered << name;
    }
};
