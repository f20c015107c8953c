#pragma once
// The member "100" of MemberLoadTest loaded for liquidation, with settlement lines made
// by hand and server procedures that record the values they were given.
#include "MemberLoadFixture.h"

#include "formas/members/liquidation/closing/ClosingRecords.h"

#include <map>
#include <memory>
#include <vector>

class ClosingTest : public MemberLoadTest {
protected:
    members::liquidation::ClosingInputs inputs;
    // The values each recording procedure was called with, in turn, by name.
    std::shared_ptr<std::map<QString, std::vector<Params>>> calls = std::make_shared<std::map<QString, std::vector<Params>>>();

    void SetUp() override {
        MemberLoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(load("100").loaded);
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        inputs.user = QStringLiteral("ANA");
        inputs.time = QStringLiteral("10:20:30");
    }

    members::liquidation::ClosingRecords records(Connection& c, Transaction& tx, const char* client = "") {
        return members::liquidation::ClosingRecords(c, ctx, questions(), Installation::fixed(QString::fromLatin1(client)),
                                                    today, inputs, tx);
    }

    // A procedure that records its values and answers `row` (column, value), or fails.
    void recording(const QString& name, const std::vector<std::pair<QString, Value>>& row = {}, bool fails = false) {
        auto log = calls;
        ServerCatalog::instance().addProcedure(name, [log, name, row, fails](const ServerCall& call) {
            (*log)[name].push_back(call.args);
            if (fails) {
                if (call.message) *call.message = QStringLiteral("procedimiento caído");
                return false;
            }
            if (call.out) {
                QStringList columns;
                Cursor::Row values;
                for (const auto& [c, v] : row) {
                    columns << c;
                    values.push_back(v);
                }
                *call.out = Cursor(columns);
                if (!row.empty()) call.out->append(values);
            }
            return true;
        });
        registered << name;
    }
    // The values of one call as texts joined by "|".
    QString args(const QString& name, size_t call = 0) const {
        const auto found = calls->find(name);
        if (found == calls->end() || call >= found->second.size()) return QStringLiteral("<no call>");
        QStringList out;
        for (const Value& v : found->second[call]) out << (v.isNull() ? QStringLiteral("null") : v.toString());
        return out.join(u'|');
    }
    size_t callCount(const QString& name) const {
        const auto found = calls->find(name);
        return found == calls->end() ? 0 : found->second.size();
    }

    // A settlement line of the list.
    static members::liquidation::SettlementLine line(const char* kind, const char* number, int principal, int interest = 0,
                                                     int balance = 0) {
        members::liquidation::SettlementLine l;
        l.ctipo = QString::fromLatin1(kind);
        l.cnumoperac = QString::fromLatin1(number);
        l.cdetalle = QStringLiteral("Detalle ") + l.cnumoperac;
        l.dfechainic = QDate(2020, 5, 1);
        l.nmtoprinci = Decimal(principal);
        l.nmtointere = Decimal(interest);
        l.nsaldocred = Decimal(balance);
        return l;
    }
    void add(const members::liquidation::SettlementLine& l) { ctx.curliquidacion.append(l); }
};
